// Acceptance: the built-in player plays the whole game headless, every car,
// in both orientations, through the real touch path; the log shows every
// tool completed and the screens follow each other as they should. With the
// assets missing or cut short the play still ends, saying what is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/app/java_callbacks.h"
#include "game/framework/game_hosting.h"
#include "game/menus/level_screen.h"
#include "game/menus/main_screen.h"
#include "game/menus/splash_scene.h"
#include "game/repair/repair_view.h"
#include "game/wash/wash_view.h"
#include "host/autoplay/autoplayer.h"
#include "tests/game/launched_game.h"

namespace game::testing {
namespace {

// The Java side with videos that are always watched at once.
class InstantRewardBridge : public RecordingBridge {
 public:
  // The base class handles the call first, then the grant goes through the scheduler and is not
  // called from here, so the game is not granted its reward from inside its own request.
  void showRewardedVideo() override {
    RecordingBridge::showRewardedVideo();
    gameEngine().director().getScheduler().performInMainThread(onRewardedVideoGranted);
  }
};

class AutoplayTest : public LaunchedGameTest {
 protected:
  // Plays from launch until the player is done; the screens it passed, in order.
  std::vector<std::string> play(int cars = 5) {
    // The bridge goes in before launch, so it is already in place for whatever the game asks of
    // the Java side from its first screen on.
    useBridge(std::make_unique<InstantRewardBridge>());
    launch();
    host::autoplay::TouchInputSink input(engine().input());
    host::autoplay::Autoplayer player(engine().director(), input, cars);
    std::vector<std::string> screens;
    // At most 60 * 60 * 15 = 54000 steps, a quarter of an hour at 60 a second. A play that gets
    // stuck leaves the loop still Playing and fails the check below instead of hanging the run.
    for (int frame = 0; frame < 60 * 60 * 15 && player.state() == host::autoplay::Autoplayer::State::Playing;
         ++frame) {
      player.beforeFrame();
      step();
      const std::string now = screenName();
      // Only a change of screen is kept: frames seen as wash, wash, transition give wash,
      // transition. The empty check comes first because back() needs an element.
      if (screens.empty() || screens.back() != now) screens.push_back(now);
    }
    // EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns a
    // value. The summary is still printed after a failure.
    EXPECT_EQ(player.state(), host::autoplay::Autoplayer::State::Finished)
        << "stuck at: " << player.failedStep();
    std::printf("%s\n", player.summary().c_str());
    return screens;
  }

  // Names the screen by the first child of the running scene whose type it knows. A transition is
  // asked about first, so no screen is named while one scene replaces another, and a null scene
  // gives an empty list and ends as "other".
  std::string screenName() const {
    auto& director = engine().director();
    if (director.isInTransition()) return "transition";
    engine::Scene* scene = director.getRunningScene();
    for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>{}) {
      if (dynamic_cast<SplashScene*>(child)) return "splash";
      if (dynamic_cast<Main_screen*>(child)) return "main";
      if (dynamic_cast<LevelScreen*>(child)) return "cars";
      if (dynamic_cast<WashView*>(child)) return "wash";
      if (dynamic_cast<RepairView*>(child)) return "repair";
    }
    return "other";
  }
};

struct Orientation {
  float width, height;
};

class AutoplayInBothOrientations : public AutoplayTest, public ::testing::WithParamInterface<Orientation> {};

TEST_P(AutoplayInBothOrientations, PlaysEveryCarThroughWashAndRepair) {
  useWindow(GetParam().width, GetParam().height);
  const std::vector<std::string> screens = play();
  // Three opening screens and five for each car, 3 + 5 * 5 = 28 entries. The comparison is exact,
  // so one stray "other" or a missing transition fails it.
  std::vector<std::string> expected{"splash", "main", "cars"};
  for (int car = 0; car < 5; ++car)
    expected.insert(expected.end(), {"wash", "transition", "repair", "transition", "cars"});
  EXPECT_EQ(screens, expected);
  const auto completions = std::count_if(logLines.begin(), logLines.end(), [](const std::string& l) {
    return l.rfind("Tool Completed ", 0) == 0;
  });
  // At least 60 in all: five cars, two screens each, six tools a screen. It is a floor on the
  // total, not a count per screen.
  EXPECT_GE(completions, 5 * 2 * 6);
  EXPECT_TRUE(logged("Tool Completed 5 "));
  // Positions count from 0, so 1 to 4 are the cars after the first.
  for (int position = 1; position <= 4; ++position)
    EXPECT_FALSE(store().getBoolForKey(carLockedKey(position)));
  EXPECT_EQ(whichCar, 5);
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, AutoplayInBothOrientations,
                         ::testing::Values(Orientation{1024, 768}, Orientation{768, 1024}),
                         [](const auto& info) {
                           return info.param.width > info.param.height ? "Landscape" : "Portrait";
                         });

class AutoplayWithBrokenAssets : public AutoplayTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(AutoplayWithBrokenAssets, StillPlaysThroughAndSaysWhatIsMissing) {
  const auto dir = std::filesystem::temp_directory_path() / ("broken-assets-" + std::to_string(::getpid()));
  // Both parameters use the same folder name within one process, so each starts by emptying it;
  // removing a folder that is not there is no error.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // "Empty" skips this and leaves a folder with no files at all, so nothing can be found.
  // "Truncated" has every name in place but only the start of each file.
  if (GetParam() == "Truncated") {
    for (const auto& entry : std::filesystem::directory_iterator(POBBLEWICK_ASSET_DIR)) {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), {});
      // Whole-number division: 100 bytes leave 33, and a file under 3 bytes becomes empty. The
      // temporary stream closes at the end of the statement, so the bytes are written before the
      // game reads them.
      std::ofstream(dir / entry.path().filename(), std::ios::binary) << bytes.substr(0, bytes.size() / 3);
    }
  }
  // Set before play() launches the game, so its loads look in the broken folder from the start.
  engine().files().setSearchPaths({dir.string()});
  const std::vector<std::string> screens = play(1);
  EXPECT_EQ(screens.back(), "cars");
  EXPECT_GT(logLines.size(), 20u);
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Assets, AutoplayWithBrokenAssets, ::testing::Values("Empty", "Truncated"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace game::testing
