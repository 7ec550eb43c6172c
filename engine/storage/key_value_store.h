// The persistent key-value store: bool, int, float and string values under
// string keys. Writes stay in memory until flush, which writes a new
// generation of the file atomically and keeps the one before beside it, so an
// interrupted flush or a damaged file loses nothing that was flushed before.
// Programs on one data folder take turns: each flush holds the folder's lock
// while it merges with the file and replaces it (see engine/README.md).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "engine/base/log.h"
#include "engine/storage/store_files.h"
#include "engine/storage/store_recovery.h"
#include "engine/storage/store_text.h"

namespace engine {

class KeyValueStore {
 public:
  static constexpr const char* kFileName = "UserDefault.store";

  // Its log lines go to logSink; empty: the platform log.
  explicit KeyValueStore(std::string path, LogSink logSink = {});
  // Waits for a write still in flight.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Absent keys read false, 0, 0.0 and "" (or the default given).
  bool getBoolForKey(const std::string& key, bool fallback = false) const;
  int getIntegerForKey(const std::string& key, int fallback = 0) const;
  float getFloatForKey(const std::string& key, float fallback = 0.0f) const;
  std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;
  void setBoolForKey(const std::string& key, bool value) { set(key, value); }
  void setIntegerForKey(const std::string& key, int value) { set(key, value); }
  void setFloatForKey(const std::string& key, float value) { set(key, value); }
  void setStringForKey(const std::string& key, const std::string& value) { set(key, value); }
  bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
  void deleteValueForKey(const std::string& key);

  // A bool that only ever moves to finalValue (an unlock): merging with what
  // another program flushed keeps finalValue when either side holds it.
  void keepOneWay(const std::string& key, bool finalValue) { oneWay_[key] = finalValue; }

  // Makes what was written durable. False (and one log line) when it was not
  // written: the file cannot be written or read, or another program kept the
  // folder's lock too long. The values stay in memory either way.
  bool flush();
  // With background writes on (for every store; the desktop program turns
  // them on), flushInBackground merges and encodes on the calling thread and
  // leaves the file steps, which wait for the disk, to a worker thread, so a
  // frame never waits for them. The next flush of either kind, and the
  // store's end, wait for that write first; a write that failed is logged
  // then, and what it held stays this store's to write and to prefer in a
  // merge. Off (the default, in tests, and where there are no threads),
  // flushInBackground is flush.
  void setBackgroundWrites(bool on) { backgroundWrites_ = on; }
  void flushInBackground();
  // Called after every flush that saved (a browser copies the folder on into its own storage).
  void setAfterFlush(std::function<void()> hook) { afterFlush_ = std::move(hook); }
  const std::string& path() const { return path_; }

  // Runs before each file operation of a flush; a test stops the process there.
  void onEachFileStep(std::function<void()> step) { files_.beforeEachStep = std::move(step); }

  using Value = StoreValue;

 private:
  // A flush between its preparation (the calling thread) and its end: what it
  // writes, merged with the current file as it last read it.
  struct Write {
    StoreValues values;
    std::set<std::string> keys;  // written since the flush before
    OneWayRecords oneWay;
    uint64_t generation = 0;   // of the file it merged with, then of text
    std::string fileText;      // the current file as it last read it
    std::string text;          // the new current file
    std::string previousText;  // the new previous generation
    bool locked = false;       // the folder's lock is held for it
    bool releaseLock = false;  // taken for this write alone
    bool written = false;
  };
  std::optional<Write> prepareWrite();
  // Merges the current file's text into the write and encodes both files
  // again; true when the file already held all the write holds.
  bool mergeWithFile(Write& write, const std::string& text, StoreFiles::Read read);
  // Reads the current file and, when it is no longer what the write last
  // read, merges it in and says whether it held all the write holds. A read
  // error clears ok.
  enum class FileNow { Unchanged, ChangedHoldingOurs, ChangedLosingOurs };
  FileNow mergeFileNow(Write& write, bool& ok);
  // The file steps; on a worker thread for a background write.
  void writeFiles(Write& write);
  bool writeTemporaries(const Write& write);
  bool renameIntoPlace();
  bool finishWrite(Write& write);
  // Waits for the write in flight, if any, and ends it.
  void finishWriteInFlight();

  void set(const std::string& key, Value value);
  void load();
  void reportDamage(const StoreRecovery& recovery);
  // Waits a little for another program's flush to end; the lock's state.
  FolderLock::State takeLock();
  bool maySave();
  std::string previousPath() const { return path_ + ".previous"; }
  // This store's own temporary files: no other writer shares them.
  std::string tempPath() const { return path_ + ".tmp." + writerName_; }
  std::string previousTempPath() const { return tempPath() + "-previous"; }

  std::string path_;
  LogSink logSink_;
  std::function<void()> afterFlush_;
  bool backgroundWrites_ = false;
  std::string writerName_;  // process and store
  StoreValues values_;
  std::set<std::string> written_;  // keys set or deleted since the last load or flush
  OneWayRecords oneWay_;
  uint64_t generation_ = 0;  // of the file last read or written
  StoreFiles files_;
  FolderLock lock_;
  bool unreadable_ = false;         // the file exists but cannot be read: never overwritten
  bool previousLeftAlone_ = false;  // .previous is not a regular file: never replaced
  bool toldNoLock_ = false;
  std::optional<Write> inFlight_;  // touched by writer_ only until it is joined
  std::thread writer_;
};

}  // namespace engine
