// Particle effects started by the screens.
#pragma once

#include <string>

#include "engine/base/math.h"

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace game {

// A system from the description file at `position` in `parent`, at `zOrder`.
// Its particles stay where they were emitted when the emitter moves. It stays
// in the parent after it has finished.
engine::ParticleSystem* addParticle(const std::string& file, engine::Node* parent, engine::Vec2 position,
                                    int zOrder);

// A halo of sparkles circling the sprite's centre once every 3.6 s: an
// invisible copy of the sprite turns forever and carries a "particle.plist"
// emitter at its top centre. The two numbers are not used.
void addParticleCircle(engine::Sprite* sprite, int unusedA, int unusedB);

}  // namespace game
