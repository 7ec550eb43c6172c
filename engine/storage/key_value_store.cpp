#include "engine/storage/key_value_store.h"

#include <memory>
#include <system_error>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace engine {
namespace {

constexpr size_t kMaxFileBytes = 1 << 20;
// Damaged copies kept beside the store; a disk that keeps damaging it does not fill up.
constexpr int kMostDamagedCopies = 10;

bool& backgroundWrites() {
  static bool on = false;
  return on;
}

std::unique_ptr<KeyValueStore>& shared() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}

}  // namespace

KeyValueStore& KeyValueStore::instance() {
  auto& store = shared();
  if (!store) store = std::make_unique<KeyValueStore>(FileUtils::instance().writablePath() + kFileName);
  return *store;
}

void KeyValueStore::reset() {
  shared().reset();
}

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)), lock_(path_ + ".lock") {
  if (lock_.tryAcquire() == FolderLock::State::HeldElsewhere) {
    log("Store \"%s\" is in use by another program: this one reads it and saves nothing until that one "
        "closes",
        path_.c_str());
  }
  load();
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
  const bool hasPrevious = files_.read(previousPath(), previousText, kMaxFileBytes) == StoreFiles::Read::Done;
  const StoreReading previous = readStoreText(previousText);
  if (current == StoreFiles::Read::Failed) {
    // Not damage: the file is left exactly as it is. What the previous
    // generation holds still shows meanwhile.
    unreadable_ = true;
    if (hasPrevious) values_ = previous.values;
    log("Cannot read the store file \"%s\": %s; it is left as it is and nothing is saved while it cannot be "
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
      log("Store file \"%s\" is missing after an interrupted flush: read the previous generation \"%s\" (%zu "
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
    log("Store file \"%s\" is damaged and no record in it can be trusted: starting empty; %s", path_.c_str(),
        whereItWent.c_str());
  } else {
    log("Store file \"%s\" is damaged: %zu records recovered (%zu of them from the previous generation); %s",
        path_.c_str(), recovery.values.size(), recovery.fromPrevious, whereItWent.c_str());
  }
  // The recovered records become a good generation at once.
  if (saving && recovery.outcome == StoreRecovery::Outcome::Recovered) flush();
}

bool KeyValueStore::maySave() {
  if (unreadable_) return false;
  if (lock_.state() != FolderLock::State::HeldElsewhere) return true;
  if (lock_.tryAcquire() == FolderLock::State::Held) {
    log("Store \"%s\": the other program has closed it; saving again", path_.c_str());
    return true;
  }
  if (!toldNotSaved_) log("Store \"%s\" not saved: another program holds it", path_.c_str());
  toldNotSaved_ = true;
  return false;
}

namespace {
std::function<void()>& afterFlush() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void KeyValueStore::setAfterFlush(std::function<void()> hook) {
  afterFlush() = std::move(hook);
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

void KeyValueStore::setBackgroundWrites(bool on) {
  backgroundWrites() = on;
}

void KeyValueStore::flushInBackground() {
  if (!backgroundWrites()) {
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
  if (!maySave()) return std::nullopt;
  // What is on disk now: another program may have flushed since this one read it.
  std::string text;
  const StoreFiles::Read read = files_.read(path_, text, kMaxFileBytes);
  if (read == StoreFiles::Read::Failed) {
    log("Cannot read the store file \"%s\" before writing it: %s; nothing saved", path_.c_str(),
        files_.error().c_str());
    return std::nullopt;
  }
  const StoreReading onDisk = readStoreText(text);
  Write write;
  write.keepAsPrevious = read == StoreFiles::Read::Done && !onDisk.damaged;
  if (write.keepAsPrevious && onDisk.generation != generation_) {
    values_ = mergeStores(onDisk.values, values_, written_, oneWay_);
    generation_ = std::max(generation_, onDisk.generation);
  }
  write.text = writeStoreText(values_, generation_ + 1);
  write.keys = std::move(written_);
  written_.clear();
  return write;
}

void KeyValueStore::writeFiles(Write& write) {
  const std::string temp = path_ + ".tmp";
  bool ok = files_.writeDurably(temp, write.text);
  if (ok && write.keepAsPrevious) ok = files_.rename(path_, previousPath());
  ok = ok && files_.rename(temp, path_);
  if (ok)
    files_.syncFolderOf(path_);
  else
    files_.remove(temp);
  write.written = ok;
}

bool KeyValueStore::finishWrite(Write& write) {
  if (!write.written) {
    log("Cannot write the store file \"%s\": %s", path_.c_str(), files_.error().c_str());
    // Still ours to write, and to prefer in a merge.
    written_.merge(write.keys);
    return false;
  }
  ++generation_;
  if (afterFlush()) afterFlush()();
  return true;
}

}  // namespace engine
