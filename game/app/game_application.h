// The game's application object: the engine asks it for the GL context
// attributes, calls it once when launching has finished (view, stored
// settings, first screen) and on every trip to the background and back.
// It keeps no state of its own.
#pragma once

#include "engine/platform/application.h"

namespace game {

class GameApplication : public engine::Application {
 public:
  // 8 bits each of red, green, blue and alpha, 24 of depth, 8 of stencil.
  void initGLContextAttrs() override;
  // Sets up the view and the store, preloads the music and runs the splash.
  bool applicationDidFinishLaunching() override;
  // Stops drawing and silences music and effects (nothing is paused).
  void applicationDidEnterBackground() override;
  // Draws again; the music comes back only while the music switch is on.
  void applicationWillEnterForeground() override;
};

}  // namespace game
