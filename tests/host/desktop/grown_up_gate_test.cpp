// The grown-up gate against a child who cannot read or count: seeded runs of
// random taps, holds and slides anywhere on the screen, each run at one fresh
// gate, counting how often the gate lets the child through.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>

#include "engine/scene/scene.h"
#include "host/standin/ad_overlay.h"
#include "host/standin/grown_up_gate.h"
#include "tests/game/game_fixture.h"

namespace host::standin {
namespace {

class GrownUpGateTest : public game::testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    showOverlay();
  }
  void showOverlay() {
    engine().director().runWithScene(engine::Scene::create(engine()));
    overlay = AdOverlay::create(engine());
    engine().director().setNotificationNode(overlay);
  }
  void TearDown() override {
    engine().director().setNotificationNode(nullptr);
    GameTest::TearDown();
  }
  AdOverlay* overlay = nullptr;

  // A child at the gate: one finger, anywhere on the screen, for as long as it
  // likes. Its time passes in frames of a tenth of a second (a slow device's):
  // ten thousand children at sixty frames a second would take minutes under
  // the sanitizers, and a hold still lasts longer than any a gate could ask for.
  class Toddler {
   public:
    static constexpr float kFrame = 0.1f;
    Toddler(const GrownUpGateTest& test, unsigned seed) : test_(test), dice_(seed) {}

    void wait(int frames) const {
      for (int i = 0; i < frames; ++i) test_.engine().director().mainLoop(kFrame);
    }

    void act() {
      const int kind = pick(0, 2);
      const engine::Vec2 from = anywhere();
      test_.touchBegin(from);
      if (kind == 0) {  // a tap
        wait(1);
        test_.touchEnd(from);
      } else if (kind == 1) {  // a hold of up to six seconds
        wait(pick(3, 60));
        test_.touchEnd(from);
      } else {  // a slide to anywhere, in up to four seconds
        const engine::Vec2 to = anywhere();
        const int frames = pick(2, 40);
        for (int i = 1; i <= frames; ++i) {
          test_.touchMove(from + (to - from) * (float(i) / float(frames)));
          wait(1);
        }
        test_.touchEnd(to);
      }
      wait(pick(0, 5));
    }

   private:
    int pick(int least, int most) { return std::uniform_int_distribution<int>(least, most)(dice_); }
    engine::Vec2 anywhere() {
      const engine::Size screen = test_.engine().director().getWinSize();
      return {std::uniform_real_distribution<float>(0, screen.width)(dice_),
              std::uniform_real_distribution<float>(0, screen.height)(dice_)};
    }
    const GrownUpGateTest& test_;
    std::mt19937 dice_;
  };
};

// The gate asks for three digits, each of ten, named in words over a keypad
// shuffled afresh; the first wrong key closes it. Whatever the child does, a
// key it lifts its finger from is the asked one with chance 1/10, so three
// in a row pass at most 1 gate in 1,000: that is the bound (10 of 10,000).
// With these touches it is far less. In landscape the keys cover 18.3 % of
// the screen and beside the card is 24.0 %; a tap or a hold enters a key
// 18.3 % of the time, a slide only when it begins and ends on one key (0.3 %),
// so an act enters a key with chance 0.123 (the right one 0.0123) and closes
// the gate from beside the card with 0.240, while touches on the card between
// the keys change nothing. Each digit is then right with chance
// 0.0123 / (0.123 + 0.240) = 1/29.5, the three 1 in 26,000 (fewer still
// within the twelve acts a run allows): 0.4 passes expected in 10,000 runs.
// Measured: 0 of 10,000, 9,940 runs closed by the child (the hold bar this
// gate replaced: 206 of 10,000 passed).
TEST_F(GrownUpGateTest, ARandomToddlerAlmostNeverPasses) {
  constexpr int kRuns = 10000;
  constexpr int kMostActsARun = 12;
  int passed = 0, closed = 0;
  for (int run = 0; run < kRuns; ++run) {
    bool open = true;
    overlay->seedGates(unsigned(run));
    overlay->askGrownUp("Open a page outside the game?", [&passed] { ++passed; });
    Toddler toddler(*this, unsigned(run) + 100000u);
    toddler.wait(int(GrownUpGate::kTouchGuard / Toddler::kFrame) + 1);
    for (int act = 0; act < kMostActsARun && open; ++act) {
      toddler.act();
      open = overlay->gate() != nullptr;
    }
    if (!open) ++closed;
    if (open) backKey();  // a grown-up comes by and closes it
    ASSERT_EQ(overlay->gate(), nullptr);
  }
  EXPECT_LE(passed, kRuns / 1000) << passed << " of " << kRuns << " runs passed the gate";
  // The child did reach the gate: most runs ended it.
  EXPECT_GT(closed, kRuns / 2);
}

// A grown-up's finger: every key at least 12 mm a side on a 10-inch tablet
// (1024 x 768 points over 203 x 152 mm: 5 points a mm), on the card, apart
// from the others, and the card on the screen, in both orientations.
TEST_F(GrownUpGateTest, TheKeysFitAGrownUpsFingerInBothOrientations) {
  constexpr float kPointsPerMm = 1024.0f / 203.0f;
  for (const engine::Size window : {engine::Size{1024, 768}, engine::Size{768, 1024}}) {
    SCOPED_TRACE(window.width);
    engine().director().setNotificationNode(nullptr);
    freshEngine();
    useWindow(window.width, window.height);
    showOverlay();
    overlay->askGrownUp("Open a page outside the game?", {});
    const GrownUpGate* gate = overlay->gate();
    const engine::Rect card = gate->cardArea();
    EXPECT_GE(card.minX(), 0);
    EXPECT_GE(card.minY(), 0);
    EXPECT_LE(card.maxX(), window.width);
    EXPECT_LE(card.maxY(), window.height);
    for (int digit = 0; digit < 10; ++digit) {
      const engine::Rect key = gate->keyArea(digit);
      EXPECT_GE(key.size.width, 12 * kPointsPerMm);
      EXPECT_GE(key.size.height, 12 * kPointsPerMm);
      EXPECT_TRUE(card.containsPoint(key.origin) && card.containsPoint({key.maxX(), key.maxY()})) << digit;
      for (int other = 0; other < digit; ++other)
        EXPECT_FALSE(key.intersectsRect(gate->keyArea(other))) << digit << " and " << other;
    }
  }
}

// Every gate asks afresh, in words only (a child who knows the shapes of the
// digits must not match them to the keys), over a keypad shuffled afresh.
TEST_F(GrownUpGateTest, EachGateAsksAfreshInWordsOnly) {
  overlay->seedGates(7);
  std::set<std::string> instructions;
  std::set<std::array<int, 10>> keypads;
  for (int i = 0; i < 20; ++i) {
    overlay->askGrownUp("Share the picture?", {});
    const GrownUpTask& task = overlay->gate()->task();
    EXPECT_EQ(task.instruction().find_first_of("0123456789"), std::string::npos) << task.instruction();
    instructions.insert(task.instruction());
    keypads.insert(task.keypad());
    backKey();
  }
  EXPECT_GE(instructions.size(), 15u);
  EXPECT_EQ(keypads.size(), 20u);
}

}  // namespace
}  // namespace host::standin
