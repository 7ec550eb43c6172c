// The preloader: every file a screen names exists, the splash decodes the main
// screen before handing over, and a screen built after its files (and the
// next screen's) were preloaded decodes, parses and loads no sound of its own,
// nor does a back or home tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/particles/shared_particle_data.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "engine/sdl/sdl_image_codec.h"
#include "game/framework/preloader.h"
#include "game/menus/level_screen.h"
#include "game/menus/main_screen.h"
#include "game/menus/splash_scene.h"
#include "game/repair/repair_view.h"
#include "game/wash/wash_view.h"
#include "tests/game/game_fixture.h"
#include "tests/game/screen_under_test.h"

namespace game::testing {
namespace {

// The real decoder, remembering which files it was asked for.
class CountingDecoder : public engine::ImageDecoder {
 public:
  std::optional<engine::Image> decodeFile(const engine::FileUtils& files, const std::string& path) override {
    decoded.push_back(path);
    return codec.decodeFile(files, path);
  }
  std::optional<engine::Image> decodeMemory(const uint8_t* data, size_t size) override {
    decoded.push_back("(memory)");
    return codec.decodeMemory(data, size);
  }
  engine::sdl::SdlImageCodec codec;
  std::vector<std::string> decoded;
};

struct ScreenCase {
  const char* name;
  ScreenId screen;
  int car;
  ScreenId next;
  ScreenId back;  // where a back or home tap goes
  std::function<void()> run;
};

std::vector<ScreenCase> screenCases() {
  std::vector<ScreenCase> cases = {
      {"Main", ScreenId::Main, 1, ScreenId::CarChoice, ScreenId::Main, [] { runScreen<Main_screen>(); }},
      {"CarChoice", ScreenId::CarChoice, 1, ScreenId::Wash, ScreenId::Main, [] { runScreen<LevelScreen>(); }},
  };
  for (int car = 1; car <= 5; ++car) {
    cases.push_back(
        {"Wash", ScreenId::Wash, car, ScreenId::Repair, ScreenId::CarChoice, [] { runScreen<WashView>(); }});
    cases.push_back({"Repair", ScreenId::Repair, car, ScreenId::CarChoice, ScreenId::CarChoice,
                     [] { runScreen<RepairView>(); }});
  }
  return cases;
}

class PreloaderTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    dropPreloads();
    engine().director().getTextureCache().setDecoder(&decoder);
  }
  CountingDecoder decoder;
};

TEST_F(PreloaderTest, EveryNamedFileExists) {
  for (const ScreenCase& c : screenCases())
    for (const std::string& name : screenAssets(c.screen, c.car))
      EXPECT_FALSE(engine().files().fullPathForFilename(name).empty())
          << c.name << " car " << c.car << ": " << name;
}

TEST_F(PreloaderTest, SplashDecodesTheMainScreenBeforeHandingOver) {
  runScreen<SplashScene>();
  stepSeconds(2.9f);
  ASSERT_NE(runningScreen<SplashScene>(), nullptr);
  EXPECT_EQ(preloadsWaiting(), 0u);
  const engine::TextureCache& cache = engine().director().getTextureCache();
  for (const std::string& name : screenAssets(ScreenId::Main))
    if (name.ends_with(".png")) {
      EXPECT_NE(cache.find(name), nullptr) << name;
    }
  const auto& preloaded = audio().preloadedEffects;
  EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), "Dressup Particle.mp3"), preloaded.end());
}

TEST_F(PreloaderTest, AScreenBuiltAfterPreloadingDecodesNothingOfItsOwn) {
  for (const ScreenCase& c : screenCases()) {
    SCOPED_TRACE(std::string(c.name) + " car " + std::to_string(c.car));
    freshEngine();
    engine().director().getTextureCache().setDecoder(&decoder);
    dropPreloads();
    audio().effects.clear();
    whichCar = c.car;
    for (ScreenId screen : {c.screen, c.next, c.back})
      for (const std::string& name : screenAssets(screen, c.car)) EXPECT_TRUE(preloadAsset(name)) << name;
    decoder.decoded.clear();
    const size_t parsed = engine().particles().files.size();

    c.run();
    stepSeconds(8.0f);

    EXPECT_EQ(decoder.decoded, std::vector<std::string>{});
    EXPECT_EQ(engine().particles().files.size(), parsed);
    const std::set<std::string> preloaded(audio().preloadedEffects.begin(), audio().preloadedEffects.end());
    for (const auto& effect : audio().effects) EXPECT_TRUE(preloaded.count(effect.file)) << effect.file;
  }
}

TEST_F(PreloaderTest, AParticleFilesPictureDecodesOnAWorkerLikeAnyOther) {
  engine::TextureCache& cache = engine().director().getTextureCache();
  cache.setBackgroundDecoding(true);
  const long before = cache.callerWork().decodes;
  EXPECT_TRUE(preloadAsset("Tool_Completion_Particle.plist"));
  EXPECT_EQ(cache.callerWork().decodes, before);
  EXPECT_EQ(cache.backgroundLoadsPending(), 1u);
  cache.removeAll();
  cache.setBackgroundDecoding(false);
}

TEST_F(PreloaderTest, TheNextScreensPicturesComeBeforeTheBackScreens) {
  LevelScreen* cars = runScreen<LevelScreen>();  // brings the main screen ahead, for home
  preloadAhead(cars, ScreenId::Wash, 1);         // a car chosen at once
  stepSeconds(6.0f);
  const auto position = [this](const std::string& name) {
    const auto at = std::find_if(decoder.decoded.begin(), decoder.decoded.end(),
                                 [&](const std::string& path) { return path.ends_with("/" + name); });
    return at - decoder.decoded.begin();
  };
  long lastWash = -1, firstMain = long(decoder.decoded.size());
  for (const std::string& name : screenAssets(ScreenId::Wash, 1))
    if (name.ends_with(".png")) lastWash = std::max(lastWash, long(position(name)));
  for (const std::string& name : screenAssets(ScreenId::Main))
    if (name.ends_with(".png") && name.starts_with("Main"))
      firstMain = std::min(firstMain, long(position(name)));
  EXPECT_LT(lastWash, long(decoder.decoded.size()));
  EXPECT_LT(lastWash, firstMain);
}

// A car chosen the moment it shows still finds its wash screen decoded: the
// centred car's pictures come while the car choice plays, before any tap.
TEST_F(PreloaderTest, TheCarChoiceBringsTheCentredCarsWashAhead) {
  LevelScreen* cars = runScreen<LevelScreen>();
  const engine::TextureCache& cache = engine().director().getTextureCache();
  auto expectWashDecoded = [&](int car) {
    for (const std::string& name : screenAssets(ScreenId::Wash, car))
      if (name.ends_with(".png")) {
        EXPECT_NE(cache.find(name), nullptr) << "car " << car << ": " << name;
      }
  };
  stepSeconds(2.5f);  // the arrows listen after 2 s
  expectWashDecoded(1);
  tap(cars->nextButton->getParent()->convertToWorldSpace(cars->nextButton->getPosition()));
  stepSeconds(1.5f);
  expectWashDecoded(2);
}

// A web page decodes sounds on its only thread, each a good part of a frame:
// a sound is brought ahead in a frame of its own, never after other files.
TEST_F(PreloaderTest, EachSoundComesAheadInAFrameOfItsOwn) {
  runScreen<LevelScreen>();  // brings the centred car's wash ahead, then the main screen
  size_t sounds = audio().preloadedEffects.size(), pictures = decoder.decoded.size();
  int framesWithASound = 0;
  for (int frame = 0; frame < 600 && preloadsWaiting() > 0; ++frame) {
    step();
    const size_t newSounds = audio().preloadedEffects.size() - sounds;
    const size_t newPictures = decoder.decoded.size() - pictures;
    EXPECT_LE(newSounds, 1u) << "frame " << frame;
    if (newSounds > 0) {
      EXPECT_EQ(newPictures, 0u) << "frame " << frame << " also decoded pictures";
      ++framesWithASound;
    }
    sounds += newSounds;
    pictures += newPictures;
  }
  EXPECT_EQ(preloadsWaiting(), 0u);
  EXPECT_GE(framesWithASound, 3);
}

TEST_F(PreloaderTest, ABackOrHomeTapDecodesNothingOnTheWay) {
  struct BackCase {
    const char* name;
    std::function<void()> run;
    engine::Vec2 button;
    std::function<bool()> arrived;
  };
  const BackCase cases[] = {
      {"home from the car choice",
       [] { runScreen<LevelScreen>(); },
       {60, 680},
       [] { return runningScreen<Main_screen>() != nullptr; }},
      {"back from the wash",
       [] { runScreen<WashView>(); },
       {70, 698},
       [] { return runningScreen<LevelScreen>() != nullptr; }},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    freshEngine();
    engine().director().getTextureCache().setDecoder(&decoder);
    dropPreloads();
    c.run();
    stepSeconds(6.0f);
    decoder.decoded.clear();
    tap(c.button);
    // Up to the frame the screen shows: its own preloads of what comes next
    // start on the frames after.
    for (int i = 0; i < 120 && !c.arrived(); ++i) step();
    EXPECT_TRUE(c.arrived());
    EXPECT_EQ(decoder.decoded, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace game::testing
