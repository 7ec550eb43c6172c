// Acceptance: the built-in player plays the whole game headless, every car,
// in both orientations, through the real touch path; the log shows every
// tool completed and the screens on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/app/java_callbacks.h"
#include "host/autoplay/autoplayer.h"
#include "tests/game/launched_game.h"

namespace game::testing {
namespace {

// The Java side with videos that are always watched at once.
class InstantRewardBridge : public RecordingBridge {
 public:
  void showRewardedVideo() override {
    RecordingBridge::showRewardedVideo();
    engine::Director::getInstance().getScheduler().performInMainThread(onRewardedVideoGranted);
  }
};

struct Orientation {
  float width, height;
};

class AutoplayTest : public LaunchedGameTest, public ::testing::WithParamInterface<Orientation> {};

TEST_P(AutoplayTest, PlaysEveryCarThroughWashAndRepair) {
  useWindow(GetParam().width, GetParam().height);
  installBridge(std::make_unique<InstantRewardBridge>());
  launch();
  host::autoplay::TouchInputSink input;
  host::autoplay::Autoplayer player(input);
  const int maxFrames =
      std::getenv("AUTOPLAY_MAX_FRAMES") ? std::atoi(std::getenv("AUTOPLAY_MAX_FRAMES")) : 60 * 60 * 15;
  for (int frame = 0; frame < maxFrames && player.state() == host::autoplay::Autoplayer::State::Playing;
       ++frame) {
    player.beforeFrame();
    step();
  }
  ASSERT_EQ(player.state(), host::autoplay::Autoplayer::State::Finished)
      << "stuck at: " << player.failedStep();
  const auto completions = std::count_if(logLines.begin(), logLines.end(), [](const std::string& l) {
    return l.rfind("Tool Completed ", 0) == 0;
  });
  EXPECT_GE(completions, 5 * 2 * 6);
  for (int position = 1; position <= 4; ++position)
    EXPECT_FALSE(store().getBoolForKey(carLockedKey(position)));
  EXPECT_EQ(whichCar, 5);
  std::printf("%s\n", player.summary().c_str());
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, AutoplayTest,
                         ::testing::Values(Orientation{1024, 768}, Orientation{768, 1024}),
                         [](const auto& info) {
                           return info.param.width > info.param.height ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace game::testing
