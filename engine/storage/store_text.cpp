/*
 * Turns the store's values into checksummed text and back. The writer escapes each record into a
 * line, adds a checksum to it, and repeats the list with its summary. The reader checks each line
 * alone and keeps the first good copy of a key, then encodes the result again and compares it with
 * the text to detect damage. Writer and reader are therefore tied: a change to the written form
 * makes existing files read as damaged.
 */
#include "engine/storage/store_text.h"

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>

namespace engine {
namespace {

constexpr const char* kHeader = "pobblewick-store 2";
constexpr const char* kLegacyHeader = "pobblewick-store 1";
constexpr const char* kSummary = "generation ";

// FNV-1a over 32 bits; the unsigned multiplication is meant to wrap. Another function here would
// make every line already on disk fail its check.
uint32_t checksum(const char* data, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= 16777619u;
  }
  return h;
}

bool isPlain(unsigned char c) {
  return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ':';
}

// Spaces, newlines and the percent sign are escaped, so a key or string cannot break the splitting
// into fields and lines: "a b%" becomes "a%20b%25".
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
    // Both digits must be there: "%4" has size 2 and fails at i = 0, while "%41" has size 3 and
    // gives "A".
    if (i + 2 >= s.size()) return false;
    if (!std::isxdigit((unsigned char)s[i + 1]) || !std::isxdigit((unsigned char)s[i + 2])) return false;
    out += char(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
    i += 2;
  }
  return true;
}

std::string recordLine(const std::string& key, const StoreValue& value) {
  if (auto* b = std::get_if<bool>(&value)) return "b " + escape(key) + (*b ? " 1" : " 0");
  if (auto* i = std::get_if<int>(&value)) return "i " + escape(key) + " " + std::to_string(*i);
  if (auto* f = std::get_if<float>(&value)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", double(*f));  // exact, whatever the locale
    return "f " + escape(key) + " " + buf;
  }
  return "s " + escape(key) + " " + escape(std::get<std::string>(value));
}

// "T key value" into a key and its value; false for anything else.
bool parseRecord(const std::string& line, std::string& key, StoreValue& value) {
  // A one-letter key with an empty string, "s k ", is exactly four characters long.
  if (line.size() < 4 || line[1] != ' ') return false;
  const size_t space = line.find(' ', 2);
  if (space == std::string::npos || !unescape(line.substr(2, space - 2), key)) return false;
  const std::string raw = line.substr(space + 1);
  char* stop = nullptr;
  switch (line[0]) {
    case 'b':
      if (raw != "0" && raw != "1") return false;
      value = raw == "1";
      return true;
    case 'i': {
      errno = 0;
      const long v = std::strtol(raw.c_str(), &stop, 10);
      // *stop refuses trailing text such as "12x", and the range check refuses 2147483648 where
      // long is wider than int.
      if (raw.empty() || *stop || errno || v < INT32_MIN || v > INT32_MAX) return false;
      value = int(v);
      return true;
    }
    case 'f': {
      const float v = std::strtof(raw.c_str(), &stop);
      if (raw.empty() || *stop) return false;
      value = v;
      return true;
    }
    case 's': {
      std::string v;
      if (!unescape(raw, v)) return false;
      value = v;
      return true;
    }
    default:
      return false;
  }
}

// "generation G records N"
bool parseSummary(const std::string& line, uint64_t& generation, size_t& records) {
  unsigned long long g = 0;
  unsigned long long n = 0;
  if (std::sscanf(line.c_str(), "generation %20llu records %20llu", &g, &n) != 2) return false;
  // sscanf is lenient, so the line must also equal its own encoding: "generation 07 records 2"
  // would be written with 7 and is refused.
  if (line != std::string(kSummary) + std::to_string(g) + " records " + std::to_string(n)) return false;
  generation = g;
  records = size_t(n);
  return true;
}

// The line without its checksum, when the checksum matches.
std::optional<std::string> checkedContent(const std::string& line) {
  // The checksum takes the last nine characters, its space included. In a line of 14 the space is
  // at index 5 and the content is the first 5, such as "b a 1".
  if (line.size() < 10 || line[line.size() - 9] != ' ') return std::nullopt;
  const std::string hex = line.substr(line.size() - 8);
  // Checked first because strtoul would also accept a sign or leading spaces.
  for (unsigned char c : hex)
    if (!std::isxdigit(c)) return std::nullopt;
  const uint32_t sum = uint32_t(std::strtoul(hex.c_str(), nullptr, 16));
  if (sum != checksum(line.data(), line.size() - 9)) return std::nullopt;
  return line.substr(0, line.size() - 9);
}

// The earlier form: header, records, "end COUNT CHECKSUM" over everything
// before it. All or nothing.
bool readLegacyText(const std::string& text, StoreValues& values) {
  const size_t endAt = text.rfind("end ");
  if (endAt == std::string::npos || (endAt > 0 && text[endAt - 1] != '\n')) return false;
  size_t count = 0;
  unsigned sum = 0;
  char trailing = 0;
  // The %c must catch the newline after the checksum, and that newline must be the last character
  // of the text.
  if (std::sscanf(text.c_str() + endAt, "end %zu %8x%c", &count, &sum, &trailing) != 3 || trailing != '\n' ||
      endAt + text.substr(endAt).find('\n') + 1 != text.size())
    return false;
  if (sum != checksum(text.data(), endAt)) return false;
  std::istringstream lines(text.substr(0, endAt));
  std::string line;
  if (!std::getline(lines, line) || line != kLegacyHeader) return false;
  while (std::getline(lines, line)) {
    std::string key;
    StoreValue value;
    if (!parseRecord(line, key, value)) return false;
    values[key] = value;
  }
  // Counts distinct keys, so a repeated key fails here. A false return can leave values partly
  // filled, and readStoreText clears them before going on.
  return values.size() == count;
}

}  // namespace

std::string writeStoreText(const StoreValues& values, uint64_t generation) {
  std::string copy;
  auto addLine = [&copy](const std::string& content) {
    char sum[16];
    std::snprintf(sum, sizeof sum, " %08" PRIx32 "\n", checksum(content.data(), content.size()));
    copy += content + sum;
  };
  for (const auto& [key, value] : values) addLine(recordLine(key, value));
  addLine(std::string(kSummary) + std::to_string(generation) + " records " + std::to_string(values.size()));
  // Two records give 7 lines: the header, then twice two records and a summary.
  return std::string(kHeader) + "\n" + copy + copy;
}

StoreReading readStoreText(const std::string& text) {
  StoreReading reading;
  // The earlier form only when the whole of it checks: one changed byte
  // turns a header of this form into that one, and these lines still check.
  if (text.rfind(std::string(kLegacyHeader) + "\n", 0) == 0 && readLegacyText(text, reading.values)) {
    reading.complete = true;
    return reading;
  }
  reading.values.clear();
  bool summarised = false;
  size_t records = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line cut off before its newline is still checked; if just the newline is lost, its
    // record counts.
    if (end == std::string::npos) end = text.size();
    const std::optional<std::string> content = checkedContent(text.substr(start, end - start));
    start = end + 1;
    // The header has no checksum and is skipped here too; the comparison at the end covers it.
    if (!content) continue;
    std::string key;
    StoreValue value;
    uint64_t generation = 0;
    size_t count = 0;
    if (parseRecord(*content, key, value)) {
      reading.values.emplace(key, value);  // the first good copy
    } else if (!summarised && parseSummary(*content, generation, count)) {
      summarised = true;
      reading.generation = generation;
      records = count;
    }
  }
  reading.complete = summarised && reading.values.size() == records;
  // Damage in either copy counts, even when nothing was lost: one changed byte in the second copy
  // of a record leaves complete true and sets damaged. An empty text has no summary, so it is
  // damaged and not complete.
  reading.damaged = !summarised || text != writeStoreText(reading.values, reading.generation);
  return reading;
}

}  // namespace engine
