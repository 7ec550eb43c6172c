// The first screen: one full-screen picture for 3 s, then the background
// music starts, the banner ad is asked for and the main screen takes over.
// It takes no input, not even the back key.
#pragma once

#include "engine/scene/layer.h"
#include "game/framework/screen_layer.h"

namespace engine {
class Sprite;
}

namespace game {

class SplashScene : public engine::Layer, public ScreenFactory<SplashScene> {
 public:
  using engine::Layer::Layer;
  using ScreenFactory<SplashScene>::create;
  bool init() override;

  engine::Sprite* splashSprite = nullptr;

 private:
  void handOver();
};

}  // namespace game
