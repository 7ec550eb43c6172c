// The title screen: an animated title, a vehicle driving in, a child sliding
// in, a shower of particles, and four buttons: Play (the car choice screen),
// the music switch, More (the developer's store page) and Share (a picture
// of this screen). The back key quits. Input starts 2 s after it is built.
#pragma once

#include <array>

#include "game/framework/screen_layer.h"

namespace engine {
class Sprite;
}

namespace game {

class Main_screen : public ScreenLayer, public ScreenFactory<Main_screen> {
 public:
  using ScreenLayer::ScreenLayer;
  using ScreenFactory<Main_screen>::create;
  bool init() override;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

  // Scene change to the car choice screen; a timer call-back (dt unused).
  void Redirect(float dt);

  engine::Sprite* kidSprite = nullptr;
  engine::Sprite* background = nullptr;
  engine::Sprite* titleSprite = nullptr;
  engine::Sprite* playButton = nullptr;
  engine::Sprite* soundButton = nullptr;
  engine::Sprite* moreButton = nullptr;
  engine::Sprite* shareButton = nullptr;
  std::array<engine::Sprite*, 4> mainObject{};

 private:
  void buildButtons();
  void buildTitle();
  void buildScenery();
  void onPlay();
  void onSoundSwitch();
  void onMore();
  void onShare();
};

}  // namespace game
