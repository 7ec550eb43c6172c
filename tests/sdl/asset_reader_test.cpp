// Assets read through a reader of the host's own, the way an Android app's
// packaged assets would be: locations that are no file paths, so anything
// that opened a file by itself would find nothing.
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/particles/particle_system.h"
#include "engine/platform/application.h"
#include "engine/platform/file_utils.h"
#include "engine/sdl/sdl_audio_engine.h"
#include "engine/sdl/window_input.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

std::string assetBytes(const std::string& name) {
  std::ifstream in(std::string(POBBLEWICK_ASSET_DIR) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Named files held in memory, located as "pack:NAME".
class PackReader : public AssetReader {
 public:
  explicit PackReader(std::initializer_list<const char*> names) {
    for (const char* name : names) files_[name] = assetBytes(name);
  }
  std::string locate(const std::string& name) const override {
    return files_.count(name) ? "pack:" + name : "";
  }
  bool read(const std::string& location, std::string& contents, size_t maxBytes) const override {
    std::lock_guard lock(mutex_);
    reads_.push_back(location);
    auto it = location.rfind("pack:", 0) == 0 ? files_.find(location.substr(5)) : files_.end();
    if (it == files_.end() || it->second.size() > maxBytes) return false;
    contents = it->second;
    return true;
  }
  std::vector<std::string> reads() const {
    std::lock_guard lock(mutex_);
    return reads_;
  }

 private:
  std::map<std::string, std::string> files_;
  mutable std::mutex mutex_;
  mutable std::vector<std::string> reads_;
};

class AssetReaderTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    engine->files().setSearchPaths({});
    engine->files().setAssetReader(&pack);
  }
  void TearDown() override {
    engine->files().setAssetReader(nullptr);
    HeadlessTest::TearDown();
  }
  PackReader pack{"Car_1.png", "BathEffect.plist", "Particle_Bubble.png", "Dressup Particle.mp3",
                  "BG_sound.mp3"};
};

TEST_F(AssetReaderTest, PicturesParticleFilesAndSoundsComeThroughTheReader) {
  Texture* car = director().getTextureCache().addImage("Car_1.png");
  EXPECT_FALSE(car->isPlaceholder());
  EXPECT_GT(car->width(), 64);

  ParticleSystem* bath = ParticleSystem::create(*engine, "BathEffect.plist");
  EXPECT_GT(bath->getTotalParticles(), 0);
  EXPECT_FALSE(director().getTextureCache().addImage("Particle_Bubble.png")->isPlaceholder());

  sdl::SdlAudioEngine audio;
  audio.readFrom(&engine->files());
  ASSERT_TRUE(audio.isOpen());
  EXPECT_NE(audio.playEffect("Dressup Particle.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
  audio.playBackgroundMusic("BG_sound.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());

  EXPECT_EQ(pack.reads(),
            (std::vector<std::string>{"pack:Car_1.png", "pack:BathEffect.plist", "pack:Particle_Bubble.png",
                                      "pack:Dressup Particle.mp3", "pack:BG_sound.mp3"}));
  EXPECT_EQ(logLinesContaining("Missing"), 0u);
  EXPECT_EQ(logLinesContaining("Cannot"), 0u);
}

TEST_F(AssetReaderTest, WhatTheReaderLacksOrRefusesIsMissingWithItsLogLine) {
  EXPECT_TRUE(director().getTextureCache().addImage("Car_2.png")->isPlaceholder());
  EXPECT_EQ(logLinesContaining("Missing picture \"Car_2.png\""), 1u);
  // A name that tries to leave the assets never reaches the reader.
  EXPECT_EQ(engine->files().fullPathForFilename("../Car_1.png"), "");
  std::string contents;
  EXPECT_FALSE(engine->files().readAsset("pack:Car_1.png", contents, 100));  // too big
  EXPECT_EQ(pack.reads(), std::vector<std::string>{"pack:Car_1.png"});
}

class BackgroundCounter : public Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { ++background; }
  void applicationWillEnterForeground() override {}
  int background = 0;
};

// A backend serves the engine it is plugged into, with a newer engine made or
// not: pictures and sounds come through that engine's reader, and the
// window's touches and hiding go to that engine; plugged out, the window's
// touches go to no engine.
TEST(OlderEnginesBackend, ReadsThroughThatEnginesReaderAndFeedsThatEngine) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  PackReader pack{"Car_1.png", "Dressup Particle.mp3"};
  BackgroundCounter app;
  Engine older;
  older.files().setSearchPaths({});
  older.files().setAssetReader(&pack);
  older.useApplication(&app);
  sdl::BackendOptions options;
  options.headless = true;
  sdl::SdlBackend backend(options);
  older.plugIn(&backend);
  Engine newer;

  EXPECT_FALSE(older.textures().addImage("Car_1.png")->isPlaceholder());
  ASSERT_TRUE(backend.audio() && backend.audio()->isOpen());
  EXPECT_NE(backend.audio()->playEffect("Dressup Particle.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
  backend.input().mouseDown({10, 10});
  backend.input().hidden();
  EXPECT_EQ(older.input().fingersDown(), 1u);
  EXPECT_EQ(app.background, 1);

  older.plugIn(nullptr);
  backend.input().mouseUp({10, 10});
  backend.input().mouseDown({20, 20});
  EXPECT_EQ(older.input().fingersDown() + newer.input().fingersDown(), 0u);
}

}  // namespace
}  // namespace engine::testing
