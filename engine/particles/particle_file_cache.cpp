#include "engine/particles/particle_file_cache.h"

namespace engine {
namespace {

// A game has a few dozen particle files; a flood of distinct texts (a fuzzer,
// a tool) starts the cache afresh instead of growing without end.
constexpr size_t kMaxKept = 256;

}  // namespace

const ParticleConfigResult& ParticleFileCache::parsed(const std::string& contents) {
  if (auto found = results_.find(contents); found != results_.end()) return found->second;
  if (results_.size() >= kMaxKept) results_.clear();
  return results_.emplace(contents, parseParticleConfig(contents)).first->second;
}

}  // namespace engine
