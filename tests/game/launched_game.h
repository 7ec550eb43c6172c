// The game as the engine starts it: the real application object launched on
// the fixture's fresh engine and store, and a restart that keeps only what a
// new process would find (the store file).
#pragma once

#include "engine/platform/view.h"
#include "game/app/game_application.h"
#include "tests/game/game_fixture.h"

namespace game::testing {

class LaunchedGameTest : public GameTest {
 protected:
  void launch() {
    app.initGLContextAttrs();
    ASSERT_TRUE(app.applicationDidFinishLaunching());
  }

  // A new process on the same device: a fresh engine and globals, the same
  // writable directory, and a view of the window's size as the host makes it
  // (the design size is launch's to choose).
  void restart(float width = 1024, float height = 768) {
    freshEngine();
    giveGlobalsTheirStartValues();
    engine().director().setView(engine::View::create("Pobblewick", {width, height}).get());
    launch();
  }

  GameApplication app;
};

}  // namespace game::testing
