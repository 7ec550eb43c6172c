#include "engine/particles/shared_particle_data.h"

#include "engine/scene/engine.h"

namespace engine {

// Defined with the particle code, which stands above the engine: the engine
// holds the data without knowing its parts.
SharedParticleData& Engine::particles() {
  if (!particles_) particles_ = {new SharedParticleData, [](SharedParticleData* data) { delete data; }};
  return *particles_;
}

}  // namespace engine
