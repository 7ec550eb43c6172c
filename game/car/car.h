// The cartoon car both play screens work on: a full-screen layer holding one
// car model (chosen by whichCar) as a stack of sprites. The layer has no game
// logic; the play screens change the sprites' state through these fields.
#pragma once

#include "engine/scene/sprite.h"
#include "game/framework/game_counts.h"
#include "game/framework/screen_layer.h"

namespace game {

class Car : public ScreenLayer, public ScreenFactory<Car> {
 public:
  using ScreenLayer::ScreenLayer;
  using ScreenFactory<Car>::create;
  static constexpr int kBubbleCount = 50;
  static constexpr int kFoamCount = 4;
  static constexpr int kScratchCount = kCarScratchCount;

  bool init() override;

  // Endless gentle breathing about the layer's anchor (0.5, 0.25).
  void Breath();
  // Mood hooks the play screens call; they change nothing.
  void Normal() {}
  void Happy() {}
  void Sad() {}
  void Pain() {}

  // Writes the touch position as a ready-made bubble placing line.
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  engine::Sprite* carBody = nullptr;
  engine::Sprite* carDirt = nullptr;
  engine::Sprite* carShine = nullptr;
  engine::Sprite* waterDown = nullptr;
  engine::Sprite* carWater = nullptr;
  // Children of the tyre with the same index; index 0 is the left tyre.
  engine::Sprite* tireDirt[2] = {};
  engine::Sprite* tire[2] = {};
  engine::Sprite* tireWater[2] = {};
  engine::Sprite* bubble[kBubbleCount] = {};
  // The rinse sprays under the car, anchored at their bottom centre.
  engine::Sprite* foam[kFoamCount] = {};
  // 0 to 3 are scratches, 4 and 5 dents.
  engine::Sprite* scratch[kScratchCount] = {};
  engine::Sprite* oilTrack = nullptr;
  engine::Sprite* oilSpot = nullptr;

 private:
  void createTyre(int index);
};

}  // namespace game
