#include "engine/storage/key_value_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace engine {
namespace {

constexpr const char* kHeader = "pobblewick-store 1";
constexpr size_t kMaxFileBytes = 1 << 20;

std::unique_ptr<KeyValueStore>& shared() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}

uint32_t checksum(const std::string& text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

bool isPlain(unsigned char c) {
  return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ':';
}

std::string escape(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (isPlain(c)) {
      out += char(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

bool unescape(const std::string& s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      if (!isPlain((unsigned char)s[i])) return false;
      out += s[i];
      continue;
    }
    if (i + 2 >= s.size()) return false;
    const std::string hex = s.substr(i + 1, 2);
    if (hex.size() != 2 || !std::isxdigit((unsigned char)hex[0]) || !std::isxdigit((unsigned char)hex[1]))
      return false;
    out += char(std::strtol(hex.c_str(), nullptr, 16));
    i += 2;
  }
  return true;
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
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

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) {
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

std::string KeyValueStore::serialize(const std::map<std::string, Value>& values) {
  std::string body = std::string(kHeader) + "\n";
  for (const auto& [key, value] : values) {
    std::string line;
    if (auto* b = std::get_if<bool>(&value)) {
      line = "b " + escape(key) + (*b ? " 1" : " 0");
    } else if (auto* i = std::get_if<int>(&value)) {
      line = "i " + escape(key) + " " + std::to_string(*i);
    } else if (auto* f = std::get_if<float>(&value)) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%a", double(*f));  // exact, whatever the locale
      line = "f " + escape(key) + " " + buf;
    } else {
      line = "s " + escape(key) + " " + escape(std::get<std::string>(value));
    }
    body += line + "\n";
  }
  char end[64];
  std::snprintf(end, sizeof end, "end %zu %08" PRIx32 "\n", values.size(), checksum(body));
  return body + end;
}

bool KeyValueStore::parse(const std::string& text, std::map<std::string, Value>& values) {
  values.clear();
  const size_t endAt = text.rfind("end ");
  if (endAt == std::string::npos || (endAt > 0 && text[endAt - 1] != '\n')) return false;
  const std::string body = text.substr(0, endAt);
  size_t count = 0;
  unsigned sum = 0;
  char trailing = 0;
  if (std::sscanf(text.c_str() + endAt, "end %zu %8x%c", &count, &sum, &trailing) != 3 || trailing != '\n' ||
      endAt + text.substr(endAt).find('\n') + 1 != text.size())
    return false;
  if (sum != checksum(body)) return false;
  std::istringstream lines(body);
  std::string line;
  if (!std::getline(lines, line) || line != kHeader) return false;
  while (std::getline(lines, line)) {
    if (line.size() < 4 || line[1] != ' ') return false;
    const size_t space = line.find(' ', 2);
    if (space == std::string::npos) return false;
    std::string key;
    if (!unescape(line.substr(2, space - 2), key)) return false;
    const std::string raw = line.substr(space + 1);
    char* stop = nullptr;
    switch (line[0]) {
      case 'b':
        if (raw != "0" && raw != "1") return false;
        values[key] = raw == "1";
        break;
      case 'i': {
        errno = 0;
        const long v = std::strtol(raw.c_str(), &stop, 10);
        if (raw.empty() || *stop || errno || v < INT32_MIN || v > INT32_MAX) return false;
        values[key] = int(v);
        break;
      }
      case 'f': {
        const float v = std::strtof(raw.c_str(), &stop);
        if (raw.empty() || *stop) return false;
        values[key] = v;
        break;
      }
      case 's': {
        std::string v;
        if (!unescape(raw, v)) return false;
        values[key] = v;
        break;
      }
      default:
        return false;
    }
  }
  return values.size() == count;
}

void KeyValueStore::load() {
  std::string text;
  if (!FileUtils::fileExists(path_)) return;
  if (FileUtils::readFile(path_, text, kMaxFileBytes) && parse(text, values_)) return;
  values_.clear();
  const std::string aside = path_ + ".damaged";
  std::rename(path_.c_str(), aside.c_str());
  log("Store file \"%s\" is damaged: set aside as \"%s\", starting empty", path_.c_str(), aside.c_str());
}

bool KeyValueStore::flush() {
  const std::string temp = path_ + ".tmp";
  const std::string data = serialize(values_);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && writeAll(fd, data) && ::fsync(fd) == 0;
  if (fd >= 0) ok = (::close(fd) == 0) && ok;
  ok = ok && std::rename(temp.c_str(), path_.c_str()) == 0;
  if (ok) {
    const int dir = ::open(directoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  } else {
    log("Cannot write the store file \"%s\": %s", path_.c_str(), std::strerror(errno));
    ::unlink(temp.c_str());
  }
  return ok;
}

}  // namespace engine
