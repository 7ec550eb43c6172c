// What the particle systems of one engine share: the particle files parsed so
// far, and the source of each new system's seed (one sequence, so a play that
// makes the same systems in the same order sees the same particles).
#pragma once

#include "engine/particles/particle_file_cache.h"
#include "engine/particles/particle_random.h"

namespace engine {

struct SharedParticleData {
  ParticleFileCache files;
  ParticleRandom seeds;
};

}  // namespace engine
