// The store file's text. Each record is one line with its own checksum, and
// the whole list is written twice, so one damaged byte (or a lost tail) still
// leaves a good copy of every record. A summary line after each copy gives the
// generation (how many flushes made this file) and the number of records.
// Files of the earlier whole-file-checksum form are read too, when the whole
// file passes that check.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

using StoreValue = std::variant<bool, int, float, std::string>;
using StoreValues = std::map<std::string, StoreValue>;

// What a file's text yields.
struct StoreReading {
  StoreValues values;       // every record that passed its check
  uint64_t generation = 0;  // 0 when unknown (or a file of the earlier form)
  bool damaged = false;     // something in the text failed a check
  bool complete = false;    // every record the file holds was recovered
};

std::string writeStoreText(const StoreValues& values, uint64_t generation);
StoreReading readStoreText(const std::string& text);

}  // namespace engine
