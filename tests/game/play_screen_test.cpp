// The play-screen base on its own, through a probe screen whose hooks record
// what the base asks of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/scene/director.h"
#include "game/car/car.h"
#include "game/play/play_screen.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

// Each hook appends a line to calls in the order it was invoked, so a test compares the whole
// vector and catches an extra, missing or reordered call as well as a wrong tool number.
class ProbeScreen : public PlayScreen, public ScreenFactory<ProbeScreen> {
 public:
  using PlayScreen::PlayScreen;
  using ScreenFactory<ProbeScreen>::create;
  using ScreenFactory<ProbeScreen>::createScene;

  bool init() override {
    // The 4 s and the exponential-out ease are what the arrival test measures; open() has to wait
    // longer than this time.
    return initPlayScreen(
        {"Wash_tool%d.png", "Wash_Tool_Use_%d.png", 4.0f, engine::EaseType::ExponentialOut});
  }
  void ShowToolPickHint(int tool) override { calls.push_back("hint " + std::to_string(tool)); }

  std::vector<std::string> calls;
  int handOvers = 0;

 protected:
  void onToolPicked(int tool) override { calls.push_back("picked " + std::to_string(tool)); }
  void applyToolRule(int tool) override { calls.push_back("rule " + std::to_string(tool)); }
  // The delay is written in whole tenths of a second, so 0.5 becomes "after 5". Unlike the other
  // hooks, this one goes on to the base's own step.
  void markToolDone(int tool, float delay) override {
    calls.push_back("done " + std::to_string(tool) + " after " + std::to_string(int(delay * 10)));
    PlayScreen::markToolDone(tool, delay);
  }
  // Only counts, so the probe screen stays in place and a test can keep stepping to look for a
  // second hand-over.
  void handOver() override { ++handOvers; }
};

class PlayScreenTest : public GameTest {
 protected:
  // The cast is unchecked: it relies on the probe being the first child of its scene. The 4.1 s
  // outlast the 4 s drive-in.
  void open() {
    engine().director().runWithScene(ProbeScreen::createScene());
    screen = static_cast<ProbeScreen*>(engine().director().getRunningScene()->getChildren().front());
    stepSeconds(4.1f);
  }
  std::vector<std::string> completionLines() const {
    std::vector<std::string> lines;
    for (const auto& line : logLines)
      if (line.rfind("Tool Completed", 0) == 0) lines.push_back(line);
    return lines;
  }

  ProbeScreen* screen = nullptr;
};

TEST_F(PlayScreenTest, TheCarArrivesWithTheScreensOwnTimeAndEase) {
  engine().director().runWithScene(ProbeScreen::createScene());
  screen = static_cast<ProbeScreen*>(engine().director().getRunningScene()->getChildren().front());
  stepSeconds(3.0f);
  // Exponential-out over 4 s: at 3 s it is within 2^-7.5 of its travel from the end.
  EXPECT_LT(screen->car->getPositionX(), 0.0f);
  // About 8.5 of the 1536 units are left at 3 s, within the 15.36 allowed here; a linear drive
  // would still be 384 away.
  EXPECT_GT(screen->car->getPositionX(), -1536.0f * 0.01f);
  stepSeconds(1.1f);
  EXPECT_NEAR(screen->car->getPositionX(), 0.0f, 1e-3f);
}

TEST_F(PlayScreenTest, PicksTheFirstTraySpriteUnderTheFingerThatRunsNoAction) {
  open();
  screen->toolSprite[1]->setPosition(screen->toolPositions[0]);
  // The delay moves nothing; it only gives sprite 0 a running action, so the pick falls through to
  // sprite 1 lying on the same spot.
  screen->toolSprite[0]->runAction(engine::DelayTime::create(1.0f));
  touchBegin(screen->toolPositions[0]);
  EXPECT_EQ(screen->currentTool, 1);
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"hint 1", "picked 1"}));
  touchEnd(screen->toolPositions[0]);
  stepSeconds(1.1f);
  screen->calls.clear();
  touchBegin(screen->toolPositions[0]);
  EXPECT_EQ(screen->currentTool, 0);
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"hint 0", "picked 0"}));
}

TEST_F(PlayScreenTest, MovesApplyTheRuleOnlyWhileTheToolIsInHandAndNotDone) {
  open();
  touchMove({500, 300});
  touchBegin(screen->toolPositions[2]);
  touchMove({500, 300});
  EXPECT_EQ(screen->toolUseSprite[2]->getPosition(), engine::Vec2(500, 300));
  // Marked done while still held: the next move must carry the sprite along but add no second
  // "rule 2".
  screen->toolDone[2] = true;
  touchMove({510, 300});
  EXPECT_EQ(screen->toolUseSprite[2]->getPosition(), engine::Vec2(510, 300));
  touchEnd({510, 300});
  EXPECT_FALSE(screen->toolPicked);
  touchMove({520, 300});
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"hint 2", "picked 2", "rule 2"}));
}

TEST_F(PlayScreenTest, CompletionLogsTheRunOfDoneToolsAndPassesItsDelayOn) {
  open();
  const struct {
    std::vector<int> alreadyDone;
    int completed;
    std::vector<std::string> lines;
  } cases[] = {
      {{}, 1, {}},
      {{0}, 1, {"Tool Completed 0 ", "Tool Completed 1 "}},
      {{0, 1},
       2,
       {"Tool Completed 0 ", "Tool Completed 1 ", "Tool Completed 2 ", "Tool Completed 0 ",
        "Tool Completed 1 ", "Tool Completed 2 "}},
  };
  for (const auto& c : cases) {
    // The cases share one screen, so flags, log and calls are all reset before each.
    for (bool& done : screen->toolDone) done = false;
    for (int tool : c.alreadyDone) screen->toolDone[tool] = true;
    logLines.clear();
    screen->calls.clear();
    screen->setToolCompleted(c.completed, 0.5f);
    // 0.45 s and then 0.1 s more bracket the 0.5 s delay: nothing may be marked before it is over.
    stepSeconds(0.45f);
    EXPECT_TRUE(screen->calls.empty());
    stepSeconds(0.1f);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"done " + std::to_string(c.completed) + " after 5"}));
    EXPECT_EQ(completionLines(), c.lines);
  }
}

TEST_F(PlayScreenTest, RepeatedCompletionsSwapOnceAndHandOverOnceAfterFiveAndAHalfSeconds) {
  open();
  for (int round = 0; round < 3; ++round) {
    for (int tool = 0; tool < PlayScreen::kToolCount; ++tool) screen->setToolCompleted(tool, 0.0f);
    stepSeconds(0.5f);
  }
  EXPECT_EQ(screen->background->getOpacity(), 254);
  // The three rounds took 1.5 s, so this reaches 5.5 s after the first completion and the next 0.1
  // s crosses it. Hand-overs timed from the later rounds would fall near 6.0 and 6.5 s, inside the
  // 5 s stepped last.
  stepSeconds(4.0f);
  EXPECT_EQ(screen->handOvers, 0);
  stepSeconds(0.1f);
  EXPECT_EQ(screen->handOvers, 1);
  stepSeconds(5.0f);
  EXPECT_EQ(screen->handOvers, 1);
  // One swap lifts the first tray by 600; a repeated one would have carried it further.
  EXPECT_NEAR(screen->toolSprite[0]->getPositionY(), screen->toolPositions[0].y + 600.0f, 1e-2f);
  EXPECT_NEAR(screen->toolSprite[3]->getPositionY(), screen->toolPositions[3].y, 1e-2f);
}

}  // namespace
}  // namespace game::testing
