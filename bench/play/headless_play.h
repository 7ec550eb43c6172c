// The real game on the SDL backend with no display, played from launch by the
// built-in player. Each frame is one exact 1/60 s step: the clear, the
// engine's frame (update and, when drawing, the draw into the software
// renderer) and nothing else. Plays repeat exactly. Shared by the measuring tool and the benchmarks.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "game/framework/game_hosting.h"
#include "host/autoplay/autoplayer.h"

namespace bench {

struct PlayOptions {
  bool draw = true;
  // Draw with SDL's software renderer rather than the engine's own device.
  bool sdlRenderer = false;
  int cars = 5;
  engine::Size window{1024, 768};
  // Pictures and sounds of the next screen decode, and the store's writes
  // during play wait for the disk, on worker threads, as in the desktop
  // program; off, the frames themselves do all of it.
  bool workerThreads = false;
  // Sound mixed on SDL's audio thread (off: nothing played, no thread).
  bool audio = true;
};

// Which screen the scene is: splash, main, cars, wash, repair, or a
// transition between two of them ("main->cars").
std::string screenName(const engine::Scene* scene);

class HeadlessPlay {
 public:
  explicit HeadlessPlay(const PlayOptions& options);
  ~HeadlessPlay();
  HeadlessPlay(const HeadlessPlay&) = delete;
  HeadlessPlay& operator=(const HeadlessPlay&) = delete;

  bool ok() const { return backend_->ok(); }
  engine::Engine& engine() { return engine_; }
  engine::sdl::SdlBackend& backend() { return *backend_; }
  host::autoplay::Autoplayer& player() { return *player_; }
  bool playing() const { return player_->state() == host::autoplay::Autoplayer::State::Playing; }

  // The screen showing now.
  std::string showing();
  // One frame: the player's fingers, then the engine's frame.
  void frame();
  // Frames until the condition holds or the play ends; false if it ended first.
  bool playUntil(const std::function<bool()>& condition);

 private:
  // Made first and gone last: the play runs in it.
  engine::Engine engine_;
  // The game's host parts: this engine, a bridge whose videos are watched at once.
  game::GameHosting hosting_{engine_};
  PlayOptions options_;
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::sdl::SdlBackend> backend_;
  host::autoplay::TouchInputSink input_;
  std::unique_ptr<host::autoplay::Autoplayer> player_;
};

}  // namespace bench
