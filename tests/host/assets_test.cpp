// Every picture, particle file, sound and font the game loads in a whole play
// exists and decodes: the built-in player plays every car with the real
// decoders and the real sound player (on SDL's dummy device), and no load
// complains. And every picture in the asset folder has an alpha channel,
// every sound decodes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/sdl/sdl_audio_engine.h"
#include "game/app/java_callbacks.h"
#include "game/framework/game_hosting.h"
#include "host/autoplay/autoplayer.h"
#include "tests/game/launched_game.h"

namespace game::testing {
namespace {

class AssetFilesTest : public LaunchedGameTest {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    LaunchedGameTest::SetUp();
    sounds = std::make_unique<engine::sdl::SdlAudioEngine>();
    sounds->readFrom(&engine().files());
    engine().useAudio(sounds.get());
  }
  void TearDown() override {
    LaunchedGameTest::TearDown();
    sounds.reset();
  }

  std::vector<std::string> complaints() const {
    std::vector<std::string> found;
    for (const std::string& line : logLines)
      for (const char* word : {"Missing", "Cannot", "cannot", "Particle file", "No font"})
        if (line.find(word) != std::string::npos) found.push_back(line);
    return found;
  }

  std::unique_ptr<engine::sdl::SdlAudioEngine> sounds;
};

// The Java side with videos that are always watched at once.
class InstantRewardBridge : public RecordingBridge {
 public:
  void showRewardedVideo() override {
    gameEngine().director().getScheduler().performInMainThread(onRewardedVideoGranted);
  }
};

TEST_F(AssetFilesTest, AWholePlayLoadsEveryFileWithoutAComplaint) {
  ASSERT_TRUE(sounds->isOpen());
  useBridge(std::make_unique<InstantRewardBridge>());
  launch();
  host::autoplay::TouchInputSink input(engine().input());
  host::autoplay::Autoplayer player(engine().director(), input);
  for (int frame = 0; frame < 60 * 60 * 15 && player.state() == host::autoplay::Autoplayer::State::Playing;
       ++frame) {
    player.beforeFrame();
    step();
  }
  ASSERT_EQ(player.state(), host::autoplay::Autoplayer::State::Finished) << player.failedStep();
  EXPECT_EQ(complaints(), std::vector<std::string>{});
  EXPECT_GT(sounds->decodedSounds(), 10u);
}

TEST_F(AssetFilesTest, EveryPictureHasAlphaAndEverySoundDecodes) {
  int pictures = 0, mp3s = 0;
  for (const auto& entry : std::filesystem::directory_iterator(POBBLEWICK_ASSET_DIR)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".png") {
      std::ifstream in(entry.path(), std::ios::binary);
      char header[26] = {};
      in.read(header, sizeof header);
      const int colourType = header[25];
      EXPECT_TRUE(colourType == 6 || colourType == 4) << name << " has no alpha channel";
      ++pictures;
    } else if (entry.path().extension() == ".mp3") {
      sounds->preloadEffect(name);
      ++mp3s;
    }
  }
  engine().director().getTextureCache().removeAll();
  auto& cache = engine().director().getTextureCache();
  for (const auto& entry : std::filesystem::directory_iterator(POBBLEWICK_ASSET_DIR)) {
    if (entry.path().extension() != ".png") continue;
    EXPECT_FALSE(cache.addImage(entry.path().filename().string())->isPlaceholder()) << entry.path();
  }
  EXPECT_EQ(complaints(), std::vector<std::string>{});
  EXPECT_EQ(sounds->decodedSounds(), size_t(mp3s));
  EXPECT_GT(pictures, 100);
}

}  // namespace
}  // namespace game::testing
