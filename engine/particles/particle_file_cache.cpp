#include "engine/particles/particle_file_cache.h"

#include <unordered_map>

namespace engine {
namespace {

// A game has a few dozen particle files; a flood of distinct texts (a fuzzer,
// a tool) starts the cache afresh instead of growing without end.
constexpr size_t kMaxKept = 256;

std::unordered_map<std::string, ParticleConfigResult>& kept() {
  static std::unordered_map<std::string, ParticleConfigResult> results;
  return results;
}

}  // namespace

const ParticleConfigResult& parsedParticleFile(const std::string& contents) {
  auto& results = kept();
  if (auto found = results.find(contents); found != results.end()) return found->second;
  if (results.size() >= kMaxKept) results.clear();
  return results.emplace(contents, parseParticleConfig(contents)).first->second;
}

size_t parsedParticleFileCount() {
  return kept().size();
}

void clearParsedParticleFiles() {
  kept().clear();
}

}  // namespace engine
