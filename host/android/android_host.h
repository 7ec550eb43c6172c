// The game inside an Android activity. The SDL backend, run headless, draws
// each frame with the engine's software device into an off-screen picture of
// one pixel per design point (1024 x 768, or 768 x 1024 when the screen is
// taller than wide); the Java side copies it out and shows it stretched over
// its view. Textures are pixels held by that device, not in the activity's GL
// context, so a lost GL surface loses none of them. Touches arrive in screen
// pixels and are mapped through the screen size given at the latest init.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/scene/engine.h"
#include "game/framework/game_hosting.h"

namespace engine {
class Application;
}
namespace engine::sdl {
class SdlBackend;
}

namespace host::android {

class JniPlatformServices;

class AndroidHost {
 public:
  // Sets up files, the backend and the services, then launches the game.
  AndroidHost(engine::Application& app, engine::Size screen, const std::string& assetDir,
              const std::string& writableDir);
  ~AndroidHost();
  AndroidHost(const AndroidHost&) = delete;
  AndroidHost& operator=(const AndroidHost&) = delete;

  // A new surface: the running game goes on, touches map onto the new size.
  void resize(engine::Size screen);
  // One engine frame of dt seconds into a cleared picture.
  void render(float dt);

  // The picture's size in pixels.
  int frameWidth() const;
  int frameHeight() const;
  // Copies the latest frame (RGBA, rows from the top) into rgba; false, with
  // a log line, when capacity is short of width * height * 4 bytes.
  bool copyFrame(uint8_t* rgba, size_t capacity);

  // Silence now, from any thread; the game itself hears of it at its next frame.
  void setSoundPaused(bool paused);
  engine::Engine& engine() { return engine_; }

 private:
  // Made first and gone last: the game runs in it, and its end leaves nothing
  // behind for the next host.
  engine::Engine engine_;
  // What the game runs with: this engine, the Java side's bridge, the ending.
  game::GameHosting hosting_{engine_};
  engine::Size pictureSize_;
  // Lent to the backend, so made before it and gone after it.
  std::unique_ptr<JniPlatformServices> services_;
  std::unique_ptr<engine::sdl::SdlBackend> backend_;
};

}  // namespace host::android
