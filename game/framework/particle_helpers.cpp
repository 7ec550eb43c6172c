/*
 * Adds particle emitters to nodes. The halo is a turning child sprite that addParticle() gets as
 * the parent, so the emitter is carried round with it.
 */
#include "game/framework/particle_helpers.h"

#include "engine/actions/node_actions.h"
#include "engine/actions/timed_action.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"

namespace game {
namespace {
// 20 degrees in 0.2 s is 100 degrees a second, so a full turn takes 3.6 s.
constexpr float kHaloStepDegrees = 20.0f;
constexpr float kHaloStepSeconds = 0.2f;
}  // namespace

engine::ParticleSystem* addParticle(const std::string& file, engine::Node* parent, engine::Vec2 position,
                                    int zOrder) {
  engine::ParticleSystem* system = engine::ParticleSystem::create(parent->engine(), file);
  system->setPosition(position);
  system->setPositionType(engine::PositionType::Free);
  parent->addChild(system, zOrder);
  return system;
}

// Each call adds another halo, and nothing here removes one.
void addParticleCircle(engine::Sprite* sprite, int, int) {
  const engine::Size size = sprite->getContentSize();
  engine::Sprite* turning = engine::Sprite::createWithTexture(sprite->engine(), sprite->getTexture());
  turning->setOpacity(0);
  turning->setPosition(size.width / 2, size.height / 2);
  // The copy turns about its anchor; with a centred one, the emitter on the top edge circles at
  // half the height, 50 for a picture 100 high.
  turning->setAnchorPoint(sprite->getAnchorPoint());
  sprite->addChild(turning, 1);
  turning->runAction(
      engine::RepeatForever::create(engine::RotateBy::create(kHaloStepSeconds, kHaloStepDegrees)));

  const engine::Size turningSize = turning->getContentSize();
  addParticle("particle.plist", turning, {turningSize.width / 2, turningSize.height}, 0);
}

}  // namespace game
