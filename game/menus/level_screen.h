// The car choice screen: one car thumbnail at a time in the middle, arrows to
// slide to the next or previous car, a home button. Car 1 is free; the others
// carry a video badge until their lock key is cleared by a rewarded video.
#pragma once

#include <cstdint>

#include "engine/scene/sprite.h"
#include "game/framework/game_counts.h"
#include "game/framework/screen_layer.h"

namespace game {

class LevelScreen : public ScreenLayer, public ScreenFactory<LevelScreen> {
 public:
  using ScreenLayer::ScreenLayer;
  using ScreenFactory<LevelScreen>::create;
  static constexpr int kCarCount = game::kCarCount;

  bool init() override;
  // Drops the badge of every car whose lock key has been cleared.
  void update(float dt) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

  // Position (0 to 4) of the car in the middle.
  int32_t thumbIndex = 0;
  // Also carries the busy timer: while it runs an action, taps are ignored.
  engine::Sprite* background = nullptr;
  engine::Sprite* thumb[kCarCount] = {};
  // Child of the thumbnail with the same index; visible while the car is locked.
  engine::Sprite* videoBadge[kCarCount] = {};
  engine::Sprite* nextButton = nullptr;
  engine::Sprite* homeButton = nullptr;
  engine::Sprite* prevButton = nullptr;

 private:
  bool isBusy() const;
  void startBusyTimer();
  // Slides the middle car out and its neighbour in, one place either way.
  void stepCarousel(int direction);
  void chooseFreeCar(int position);
};

}  // namespace game
