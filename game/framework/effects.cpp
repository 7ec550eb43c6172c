/*
 * Builds one-off animations and hands them to the node, which runs them after the call has
 * returned.
 */
#include "game/framework/effects.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/node_actions.h"
#include "engine/scene/node.h"

namespace game {
namespace {
constexpr float kPulseHalfSeconds = 0.3f;
constexpr double kPulseGrowth = 0.1;
}  // namespace

void scaleInOutEffect(engine::Node* node, float delay, int times) {
  // The scale is read at the call, not after the delay, and each pulse returns to it. Called in
  // the middle of another pulse, at 1.05 say, the node would end at 1.05, so call this at rest.
  const float sx = node->getScaleX();
  const float sy = node->getScaleY();
  const float upX = float(double(sx) + kPulseGrowth);
  const float upY = float(double(sy) + kPulseGrowth);
  auto pulse = engine::Sequence::create({engine::ScaleTo::create(kPulseHalfSeconds, upX, upY),
                                         engine::ScaleTo::create(kPulseHalfSeconds, sx, sy)});
  // A negative count becomes 0 first; converted directly to unsigned, -1 would mean over four
  // billion pulses.
  node->runAction(engine::Sequence::create(
      {engine::DelayTime::create(delay), engine::Repeat::create(pulse, uint32_t(times < 0 ? 0 : times))}));
}

void MoveToPosEffect(engine::Node* node, engine::Vec2 from, engine::Vec2 to, float duration, bool sineOut,
                     bool backOut, bool exponentialOut, float delay) {
  // Moves add up in this engine, so two eased moves at once would carry the
  // node twice as far: one move, with the first ease asked for.
  engine::EaseType ease;
  if (sineOut)
    ease = engine::EaseType::SineOut;
  else if (backOut)
    ease = engine::EaseType::BackOut;
  else if (exponentialOut)
    ease = engine::EaseType::ExponentialOut;
  else
    return;
  // The node stays where it is during the delay. Place comes directly before the move, so the move
  // starts from `from`.
  node->runAction(
      engine::Sequence::create({engine::DelayTime::create(delay), engine::Place::create(from),
                                engine::EaseAction::create(ease, engine::MoveTo::create(duration, to))}));
}

}  // namespace game
