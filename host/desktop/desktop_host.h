// The desktop program's frame loop. It sets the engine up the way the Java
// side's glue does on a device (assets, writable directory, the services
// stand-in, the application object), owns the SDL backend, and runs
// Director::mainLoop until the window closes, the game ends itself (the back
// key on the main screen), the autoplay is over, or the frame count is reached.
//
// Real time is measured and multiplied by --speed, then cut into fixed 1/60 s
// engine steps with the remainder carried over: a frame runs the steps that
// came due and draws once, after the last; a frame that changed nothing on the
// screen is not presented. Headless with --speed 0 every frame is one exact
// 1/60 s step, run as fast as it computes.
#pragma once

#include <memory>
#include <optional>

#include "engine/scene/engine.h"
#include "engine/sdl/frame_clock.h"
#include "engine/sdl/sdl_backend.h"
#include "game/framework/game_hosting.h"
#include "host/desktop/desktop_options.h"
#include "host/desktop/fixed_steps.h"
#include "host/desktop/frame_stats.h"
#include "host/standin/gated_backend.h"

namespace game {
class GameApplication;
}

namespace host::desktop {

class DesktopAutoplay;
class DesktopServices;
class FrameTimer;

class DesktopHost {
 public:
  explicit DesktopHost(const DesktopOptions& options);
  ~DesktopHost();

  // The window (or headless surface) and its renderer exist.
  bool ok() const { return backend_->ok(); }
  engine::sdl::SdlBackend& backend() { return *backend_; }
  engine::Engine& engine() { return engine_; }

  // Launches the game (or the test scene) and runs the loop; the program's exit code.
  int run();
  // The same loop driven from outside (a browser calls frame once a display refresh):
  // start once, frame until it returns false, then finish for the exit code.
  // A frame run without drawing only moves the world (a test stepping many
  // frames at once draws the last).
  void start();
  bool frame(bool draw = true);
  int finish();
  // The loop outside slept on purpose before the next frame: that frame
  // catches the game clock up (see FixedSteps::allowCatchUp).
  void allowCatchUp(double sleptSeconds) { steps_.allowCatchUp(sleptSeconds); }

 private:
  void launch();
  // The engine steps due this frame.
  int stepsThisFrame();
  void stepEngine(bool draw);
  // The game is over, or a stop signal came.
  bool finished();
  bool picturesDecoding();
  // Saves the store; the exit status for that signal.
  int stopOnSignal(int signal);
  bool saveScreenshot();

  // Made first and gone last: everything below runs in it.
  engine::Engine engine_;
  // What the game runs with: this engine, the stand-in services, the ending.
  game::GameHosting hosting_{engine_};
  DesktopOptions options_;
  game::GameApplication* app_ = nullptr;
  DesktopServices* services_ = nullptr;  // owned by the hosting's bridge
  std::unique_ptr<engine::sdl::SdlBackend> backend_;
  // What the engine is handed: the SDL backend with the store page behind the
  // grown-up gate (goes before the backend it lends from).
  std::unique_ptr<host::standin::GatedBackend> gatedBackend_;
  engine::sdl::FrameClock clock_;
  FixedSteps steps_;
  FrameStats frameStats_;
  std::unique_ptr<FrameTimer> frameTimer_;
  std::unique_ptr<DesktopAutoplay> autoplay_;
  std::optional<int> exitStatus_;  // what the game asked to end with
  int framesRun_ = 0;
  bool screenshotSaved_ = true;
};

}  // namespace host::desktop
