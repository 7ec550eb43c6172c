// Particle files parsed once: systems made from the same text share one
// parsed result, so a screen that adds many bursts of one file parses it once.
// Results are kept by the file's text, so a file that changes on disk is
// parsed again and never answered from an old result.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/particles/particle_config.h"

namespace engine {

class ParticleFileCache {
 public:
  // The parsed form of a particle file's text, parsing it on first sight.
  const ParticleConfigResult& parsed(const std::string& contents);
  // How many texts have been parsed and are kept.
  size_t size() const { return results_.size(); }
  void clear() { results_.clear(); }

 private:
  std::unordered_map<std::string, ParticleConfigResult> results_;
};

}  // namespace engine
