// Putting a store back together from what its two generations still hold,
// and merging a flush with what another program wrote in the meantime.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/storage/store_text.h"

namespace engine {

struct StoreRecovery {
  enum class Outcome {
    Fresh,           // no file at all
    Intact,          // the current file passed every check
    FromPrevious,    // no current file (a flush was interrupted): the previous generation
    Recovered,       // the current file is damaged: every record that passed its check, the
                     // previous generation filling in what it lost
    NothingTrusted,  // the current file is damaged and nothing in either can be trusted
  };
  Outcome outcome = Outcome::Fresh;
  StoreValues values;
  uint64_t generation = 0;
  size_t fromPrevious = 0;  // records only the previous generation still had
};

// Either reading may be absent (no such file).
StoreRecovery recoverStore(const StoreReading* current, const StoreReading* previous);

// Records that only ever move one way: once one side holds the final value, the merge keeps it.
using OneWayRecords = std::map<std::string, bool>;

// What to write when another program flushed `theirs` since `ours` was read:
// their records, with ours for the keys this program wrote since (and any key
// they lack), and every one-way record at its final value if either side has it.
StoreValues mergeStores(const StoreValues& theirs, const StoreValues& ours,
                        const std::set<std::string>& written, const OneWayRecords& oneWay);

}  // namespace engine
