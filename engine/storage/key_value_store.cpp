#include "engine/storage/key_value_store.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <system_error>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace engine {
namespace {

constexpr size_t kMaxFileBytes = 1 << 20;
// Damaged copies kept beside the store; a disk that keeps damaging it does not fill up.
constexpr int kMostDamagedCopies = 10;
// Another program's flush holds the folder's lock for milliseconds; this long means it is stuck.
constexpr auto kLockWait = std::chrono::seconds(2);
constexpr auto kLockRetry = std::chrono::milliseconds(2);
// Without a lock, how many times a flush merges what others wrote meanwhile and writes again,
// and how long after its rename it looks whether a writer that had read the file before replaced it.
constexpr int kMostWriteRounds = 8;
constexpr auto kLookAfterRename = std::chrono::milliseconds(20);

// Names the temporary files of one store in one process.
std::string writerName() {
  static std::atomic<unsigned> stores{0};
  return std::to_string(::getpid()) + "-" + std::to_string(stores++);
}

}  // namespace

KeyValueStore::KeyValueStore(std::string path, LogSink logSink)
    : path_(std::move(path)),
      logSink_(std::move(logSink)),
      writerName_(writerName()),
      lock_(path_ + ".lock") {
  // Read under the lock, so no other program's flush is half done meanwhile.
  const bool locked = takeLock() == FolderLock::State::Held;
  // Only a killed writer leaves temporary files, and no writer is under way now.
  if (locked) files_.removeStartingWith(path_ + ".tmp.");
  load();
  lock_.release();
}

FolderLock::State KeyValueStore::takeLock() {
  const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
  FolderLock::State state = lock_.tryAcquire();
  while (state == FolderLock::State::HeldElsewhere && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(kLockRetry);
    state = lock_.tryAcquire();
  }
  return state;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* b = std::get_if<bool>(&it->second)) return *b;
  if (auto* i = std::get_if<int>(&it->second)) return *i != 0;
  return fallback;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
  return fallback;
}

float KeyValueStore::getFloatForKey(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  if (auto* i = std::get_if<int>(&it->second)) return float(*i);
  return fallback;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

void KeyValueStore::set(const std::string& key, Value value) {
  values_[key] = std::move(value);
  written_.insert(key);
}

void KeyValueStore::deleteValueForKey(const std::string& key) {
  values_.erase(key);
  written_.insert(key);
}

void KeyValueStore::load() {
  std::string currentText;
  std::string previousText;
  const StoreFiles::Read current = files_.read(path_, currentText, kMaxFileBytes);
  const StoreFiles::Read previousRead = files_.read(previousPath(), previousText, kMaxFileBytes);
  const bool hasPrevious = previousRead == StoreFiles::Read::Done;
  if (previousRead == StoreFiles::Read::Failed) {
    previousLeftAlone_ = true;
    logTo(logSink_, "Cannot read the store's previous generation \"%s\": %s; it is left as it is",
          previousPath().c_str(), files_.error().c_str());
  }
  const StoreReading previous = readStoreText(previousText);
  if (current == StoreFiles::Read::Failed) {
    // Not damage: the file is left exactly as it is. What the previous
    // generation holds still shows meanwhile.
    unreadable_ = true;
    if (hasPrevious) values_ = previous.values;
    logTo(
        logSink_,
        "Cannot read the store file \"%s\": %s; it is left as it is and nothing is saved while it cannot be "
        "read",
        path_.c_str(), files_.error().c_str());
    return;
  }
  const StoreReading reading = readStoreText(currentText);
  const bool hasCurrent = current == StoreFiles::Read::Done;
  const StoreRecovery recovery =
      recoverStore(hasCurrent ? &reading : nullptr, hasPrevious ? &previous : nullptr);
  values_ = recovery.values;
  generation_ = recovery.generation;
  switch (recovery.outcome) {
    case StoreRecovery::Outcome::Fresh:
    case StoreRecovery::Outcome::Intact:
      return;
    case StoreRecovery::Outcome::FromPrevious:
      logTo(
          logSink_,
          "Store file \"%s\" is missing after an interrupted flush: read the previous generation \"%s\" (%zu "
          "records%s)",
          path_.c_str(), previousPath().c_str(), values_.size(),
          previous.damaged ? ", some of it damaged" : "");
      return;
    case StoreRecovery::Outcome::Recovered:
    case StoreRecovery::Outcome::NothingTrusted:
      reportDamage(recovery);
      return;
  }
}

// One line: what was recovered, and where the damaged file went.
void KeyValueStore::reportDamage(const StoreRecovery& recovery) {
  const bool saving = lock_.state() != FolderLock::State::HeldElsewhere;
  std::string aside;
  if (saving) aside = files_.setAside(path_, kMostDamagedCopies);
  const std::string whereItWent = !saving ? "it is left in place for the program that holds the store"
                                  : aside.empty()
                                      ? "the damaged file could not be set aside (" + files_.error() + ")"
                                      : "the damaged file is kept as \"" + aside + "\"";
  if (recovery.outcome == StoreRecovery::Outcome::NothingTrusted) {
    logTo(logSink_, "Store file \"%s\" is damaged and no record in it can be trusted: starting empty; %s",
          path_.c_str(), whereItWent.c_str());
  } else {
    logTo(
        logSink_,
        "Store file \"%s\" is damaged: %zu records recovered (%zu of them from the previous generation); %s",
        path_.c_str(), recovery.values.size(), recovery.fromPrevious, whereItWent.c_str());
  }
  // The recovered records become a good generation at once.
  if (saving && recovery.outcome == StoreRecovery::Outcome::Recovered) flush();
}

bool KeyValueStore::maySave() {
  if (unreadable_) return false;
  switch (takeLock()) {
    case FolderLock::State::Held:
    case FolderLock::State::Free:
      return true;
    case FolderLock::State::HeldElsewhere:
      logTo(logSink_, "Store \"%s\" not saved: another program has been writing it for %lld s", path_.c_str(),
            static_cast<long long>(kLockWait.count()));
      return false;
    case FolderLock::State::Unavailable:
      if (!toldNoLock_) {
        logTo(
            logSink_,
            "Store \"%s\" cannot be locked (\"%s\": %s): saved without the lock, merging what other programs "
            "wrote before and after each replace",
            path_.c_str(), lock_.path().c_str(), lock_.error().c_str());
      }
      toldNoLock_ = true;
      return true;
  }
  return false;
}

KeyValueStore::~KeyValueStore() {
  finishWriteInFlight();
}

bool KeyValueStore::flush() {
  finishWriteInFlight();
  std::optional<Write> write = prepareWrite();
  if (!write) return false;
  writeFiles(*write);
  return finishWrite(*write);
}

void KeyValueStore::flushInBackground() {
  if (!backgroundWrites_) {
    flush();
    return;
  }
  finishWriteInFlight();
  inFlight_ = prepareWrite();
  if (!inFlight_) return;
  try {
    writer_ = std::thread([this] { writeFiles(*inFlight_); });
  } catch (const std::system_error&) {
    writeFiles(*inFlight_);  // no thread to be had: written here, ended as usual
  }
}

void KeyValueStore::finishWriteInFlight() {
  if (writer_.joinable()) writer_.join();
  if (inFlight_) finishWrite(*inFlight_);
  inFlight_.reset();
}

std::optional<KeyValueStore::Write> KeyValueStore::prepareWrite() {
  const bool lockedBefore = lock_.state() == FolderLock::State::Held;
  if (!maySave()) return std::nullopt;
  Write write;
  write.locked = lock_.state() == FolderLock::State::Held;
  write.releaseLock = write.locked && !lockedBefore;
  // What is on disk now: another program may have flushed since this one read it.
  std::string text;
  const StoreFiles::Read read = files_.read(path_, text, kMaxFileBytes);
  if (read == StoreFiles::Read::Failed) {
    logTo(logSink_, "Cannot read the store file \"%s\" before writing it: %s; nothing saved", path_.c_str(),
          files_.error().c_str());
    if (write.releaseLock) lock_.release();
    return std::nullopt;
  }
  write.values = values_;
  write.keys = std::move(written_);
  written_.clear();
  write.oneWay = oneWay_;
  write.generation = generation_;
  mergeWithFile(write, text, read);
  values_ = write.values;
  return write;
}

bool KeyValueStore::mergeWithFile(Write& write, const std::string& text, StoreFiles::Read read) {
  const StoreReading onDisk = readStoreText(text);
  const bool good = read == StoreFiles::Read::Done && !onDisk.damaged;
  write.fileText = text;
  if (good) {
    write.values = mergeStores(onDisk.values, write.values, write.keys, write.oneWay);
    write.generation = std::max(write.generation, onDisk.generation);
  }
  write.text = writeStoreText(write.values, ++write.generation);
  if (!good) {
    // No good generation to keep: both files get the new one.
    write.previousText = write.text;
    return false;
  }
  // The previous generation, with every one-way record that reached its final
  // value here: a current file lost or cut short never takes an unlock back.
  StoreValues previous = onDisk.values;
  for (const auto& [key, finalValue] : write.oneWay) {
    auto it = write.values.find(key);
    if (it != write.values.end() && it->second == StoreValue(finalValue)) previous[key] = finalValue;
  }
  write.previousText = previous == onDisk.values ? text : writeStoreText(previous, onDisk.generation);
  return write.values == onDisk.values;
}

KeyValueStore::FileNow KeyValueStore::mergeFileNow(Write& write, bool& ok) {
  std::string text;
  const StoreFiles::Read read = files_.read(path_, text, kMaxFileBytes);
  ok = read != StoreFiles::Read::Failed;
  if (!ok || text == write.fileText) return FileNow::Unchanged;
  return mergeWithFile(write, text, read) ? FileNow::ChangedHoldingOurs : FileNow::ChangedLosingOurs;
}

void KeyValueStore::writeFiles(Write& write) {
  bool ok = true;
  for (int round = 1;; ++round) {
    // Without the lock another program may write at any time: what it wrote
    // before the rename is merged in first; and when a program that had not
    // read this write replaced it, its file and this one are merged and written again.
    const bool mayMergeAgain = !write.locked && round < kMostWriteRounds;
    ok = writeTemporaries(write);
    if (ok && mayMergeAgain && mergeFileNow(write, ok) != FileNow::Unchanged) continue;
    ok = ok && renameIntoPlace();
    if (!ok || !mayMergeAgain) break;
    write.fileText = write.text;
    std::this_thread::sleep_for(kLookAfterRename);
    bool readable = true;  // when it cannot be read now, this write has still landed
    if (mergeFileNow(write, readable) != FileNow::ChangedLosingOurs) break;
  }
  if (!ok) {
    files_.remove(tempPath());
    files_.remove(previousTempPath());
  }
  write.written = ok;
  if (write.releaseLock) lock_.release();
}

bool KeyValueStore::writeTemporaries(const Write& write) {
  if (!files_.writeDurably(tempPath(), write.text)) return false;
  if (previousLeftAlone_ || files_.writeDurably(previousTempPath(), write.previousText)) return true;
  files_.remove(tempPath());
  return false;
}

// The previous generation first: a flush stopped between the renames leaves
// the current file as it was, and a previous one with the newest unlocks.
bool KeyValueStore::renameIntoPlace() {
  if (!previousLeftAlone_ && !files_.rename(previousTempPath(), previousPath())) return false;
  if (!files_.rename(tempPath(), path_)) return false;
  files_.syncFolderOf(path_);
  return true;
}

bool KeyValueStore::finishWrite(Write& write) {
  // What a merge on the worker thread brought in shows here too; ours since stays ours.
  values_ = mergeStores(write.values, values_, written_, oneWay_);
  generation_ = write.generation;
  if (!write.written) {
    logTo(logSink_, "Cannot write the store file \"%s\": %s", path_.c_str(), files_.error().c_str());
    // Still ours to write, and to prefer in a merge.
    written_.merge(write.keys);
    return false;
  }
  if (afterFlush_) afterFlush_();
  return true;
}

}  // namespace engine
