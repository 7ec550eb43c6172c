/*
 * Works purely on maps in memory: recoverStore takes an intact current file as it is and otherwise
 * draws on the previous one, while mergeStores applies this program's writes and deletions to the
 * other side's records.
 */
#include "engine/storage/store_recovery.h"

#include <algorithm>

namespace engine {

StoreRecovery recoverStore(const StoreReading* current, const StoreReading* previous) {
  StoreRecovery r;
  if (!current && !previous) return r;
  // A damaged file may have lost its generation: 0 there and 6 in the previous file give 6.
  r.generation = std::max(current ? current->generation : 0, previous ? previous->generation : 0);
  if (current && !current->damaged) {
    r.outcome = StoreRecovery::Outcome::Intact;
    r.values = current->values;
    return r;
  }
  if (!current) {
    r.values = previous->values;
    r.outcome = StoreRecovery::Outcome::FromPrevious;
    return r;
  }
  r.values = current->values;
  // The previous generation fills in only what the damaged file lost.
  if (previous && !current->complete) {
    // emplace never replaces a value the current file still had. A complete reading is left alone,
    // since a key it lacks may have been deleted and would come back.
    for (const auto& [key, value] : previous->values)
      r.fromPrevious += r.values.emplace(key, value).second ? 1 : 0;
  }
  r.outcome = r.values.empty() ? StoreRecovery::Outcome::NothingTrusted : StoreRecovery::Outcome::Recovered;
  return r;
}

StoreValues mergeStores(const StoreValues& theirs, const StoreValues& ours,
                        const std::set<std::string>& written, const OneWayRecords& oneWay) {
  StoreValues merged = theirs;
  for (const auto& [key, value] : ours) {
    if (written.count(key) || !merged.count(key)) merged[key] = value;
  }
  for (const std::string& key : written) {
    if (!ours.count(key)) merged.erase(key);  // deleted here
  }
  // Runs last, so that it also overrides a deletion here when the other side holds the final
  // value.
  for (const auto& [key, finalValue] : oneWay) {
    const StoreValue reached = finalValue;
    auto holds = [&reached, &name = key](const StoreValues& side) {
      auto it = side.find(name);
      return it != side.end() && it->second == reached;
    };
    if (holds(theirs) || holds(ours)) merged[key] = reached;
  }
  return merged;
}

}  // namespace engine
