// Engines made and ended one after another in one process, as the JNI
// library's restart does: each ends with every node, texture, sound and thread
// of its own gone (the sanitizer builds check the memory and the threads), and
// the next one finds none of them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/scene/engine.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/storage/key_value_store.h"

namespace engine::testing {
namespace {

constexpr const char* kPicture = "Car_1.png";
constexpr const char* kSound = "TOOL_BLOWER.mp3";

TEST(EngineLifetime, TwoEnginesOneAfterAnotherLeaveNothingBehind) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("engine-lifetime-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("engine " + std::to_string(round));
    Engine engine;
    engine.files().setSearchPaths({POBBLEWICK_ASSET_DIR});
    engine.files().setWritablePath(data.string() + "/");
    sdl::BackendOptions options;
    options.headless = true;
    sdl::SdlBackend backend(options);
    ASSERT_TRUE(backend.ok());
    engine.plugIn(&backend);

    // Nothing of the engine before.
    EXPECT_EQ(engine.director().getRunningScene(), nullptr);
    EXPECT_EQ(engine.director().getTotalFrames(), 0u);
    EXPECT_EQ(engine.textures().find(kPicture), nullptr);
    EXPECT_EQ(engine.input().fingersDown(), 0u);
    EXPECT_EQ(engine.store().getIntegerForKey("rounds"), round - 1) << "only the file carries over";

    // Worker threads for pictures and sounds, textures on the device, a
    // label, a finger down, a store write and a few frames.
    engine.textures().setBackgroundDecoding(true);
    engine.textures().preloadInBackground(kPicture);
    if (sdl::SdlAudioEngine* audio = backend.audio()) {
      audio->setBackgroundDecoding(true);
      audio->preloadEffect(kSound);
      audio->playEffect(kSound, true, 1.0f, 0.0f, 1.0f);
    }
    Scene* scene = Scene::create(engine);
    engine.director().runWithScene(scene);
    Sprite* car = Sprite::create(engine, kPicture);
    ASSERT_NE(car, nullptr);
    scene->addChild(car);
    scene->addChild(Label::createWithSystemFont(engine, "round", "Arial", 24));
    engine.input().began(0, {10, 10});
    engine.store().setIntegerForKey("rounds", round);
    EXPECT_TRUE(engine.store().flush());
    for (int frame = 0; frame < 5; ++frame) {
      backend.beginFrame();
      engine.director().mainLoop(1.0f / 60.0f);
    }
    EXPECT_NE(engine.textures().find(kPicture), nullptr);
    EXPECT_EQ(engine.input().fingersDown(), 1u);
  }
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace engine::testing
