// The hint overlay of the play screens: a transparent full-screen layer with
// 20 pointing hands and 20 pulsing arrows, addressed by slot. Every Show is
// one-shot: after its delay the pointer appears at its start point, plays its
// movement the given number of times and hides itself. A Show on a slot that
// is still animating restarts it. Slots outside 0 to 19 do nothing.
#pragma once

#include "engine/actions/timed_action.h"
#include "engine/scene/sprite.h"
#include "game/framework/screen_layer.h"

namespace game {

class HintHelper : public ScreenLayer, public ScreenFactory<HintHelper> {
 public:
  using ScreenLayer::ScreenLayer;
  using ScreenFactory<HintHelper>::create;
  static constexpr int kSlotCount = 20;

  bool init() override;

  // Taps at one point (0.4 s a tap), turned to angle.
  void ShowHand(float delay, float angle, int repeats, engine::Vec2 position, int slot);
  // Glides from one point to the other, then travels back unseen.
  void ShowHandOneDirectional(float delay, float angle, int repeats, float duration, engine::Vec2 from,
                              engine::Vec2 to, int slot);
  // Moves to and fro: duration + 0.1 s a round trip.
  void ShowHandTwoDirectional(float delay, float angle, int repeats, float duration, engine::Vec2 from,
                              engine::Vec2 to, int slot);
  // Delay 0 hides at once; otherwise the pointer keeps animating until then.
  void HideHand(float delay, int slot);
  // Stops at once: hidden, rotation 0, scale 1; the position is kept.
  void ResetHand(int slot);
  // Pulses at one point (0.3 s a pulse), turned to angle.
  void ShowArrow(float delay, float angle, int repeats, engine::Vec2 position, int slot);
  void HideArrow(float delay, int slot);
  void ResetArrow(int slot);

  // Writes the touch position as a ready-made position line.
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  // Anchored at the middle of the edge they point with: the hand's left edge,
  // the arrow's right edge.
  engine::Sprite* hand[kSlotCount] = {};
  engine::Sprite* arrow[kSlotCount] = {};

 private:
  static engine::Sprite* slotOf(engine::Sprite* const (&pointers)[kSlotCount], int slot);
};

}  // namespace game
