// The persistent key-value store: bool, int, float and string values under
// string keys. Writes stay in memory until flush, which replaces the file
// atomically (temporary file, fsync, rename, directory fsync), so an
// interrupted flush leaves the previous state readable. A damaged file is set
// aside and read as empty.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

class KeyValueStore {
 public:
  static constexpr const char* kFileName = "UserDefault.store";

  // The store of the writable directory, loaded on first use.
  static KeyValueStore& instance();
  // Forgets the loaded state, so the next instance() reloads (a restart, in tests).
  static void reset();

  explicit KeyValueStore(std::string path);

  // Absent keys read false, 0, 0.0 and "" (or the default given).
  bool getBoolForKey(const std::string& key, bool fallback = false) const;
  int getIntegerForKey(const std::string& key, int fallback = 0) const;
  float getFloatForKey(const std::string& key, float fallback = 0.0f) const;
  std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;
  void setBoolForKey(const std::string& key, bool value) { values_[key] = value; }
  void setIntegerForKey(const std::string& key, int value) { values_[key] = value; }
  void setFloatForKey(const std::string& key, float value) { values_[key] = value; }
  void setStringForKey(const std::string& key, const std::string& value) { values_[key] = value; }
  bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
  void deleteValueForKey(const std::string& key) { values_.erase(key); }

  // Makes what was written durable. False (and one log line) when the file
  // cannot be written; the values stay in memory.
  bool flush();
  const std::string& path() const { return path_; }

  // The file's text form, exposed for the loader's fuzz target and tests.
  using Value = std::variant<bool, int, float, std::string>;
  static std::string serialize(const std::map<std::string, Value>& values);
  static bool parse(const std::string& text, std::map<std::string, Value>& values);

 private:
  void load();
  std::string path_;
  std::map<std::string, Value> values_;
};

}  // namespace engine
