// The hint overlay: slot starting state, the Show timelines, restart on a busy
// slot, Hide and Reset, slots outside 0 to 19, the touch log line.
#include <gtest/gtest.h>

#include "game/framework/hint_helper.h"
#include "game_fixture.h"
#include "screen_under_test.h"

namespace game::testing {
namespace {

using engine::Vec2;

// The overlay keeps twenty hands and twenty arrows, addressed by slot number. A test starts a hint
// in a slot, moves to chosen times with at() and compares position, visibility, scale and rotation
// with a timeline worked out from delay, duration and repeat count.
class HintHelperTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    hint = runScreen<HintHelper>();
    step();
  }
  // Steps to the given time after the call under test (which is made at 0).
  void at(float seconds) {
    // Rounds to the nearest frame: 0.48 s gives frame 29, the last before a delay of 0.5 s ends on
    // frame 30.
    const int frame = int(seconds * 60.0f + 0.5f);
    // Steps only what is missing since the last call, so times within one timeline must not go
    // down: a negative difference steps nothing.
    step(frame - frame_);
    frame_ = frame;
  }
  void expectPointer(const engine::Sprite* pointer, Vec2 position, bool visible, const char* when) {
    EXPECT_NEAR(pointer->getPositionX(), position.x, 0.01f) << when;
    EXPECT_NEAR(pointer->getPositionY(), position.y, 0.01f) << when;
    EXPECT_EQ(pointer->isVisible(), visible) << when;
  }

  HintHelper* hint = nullptr;
  // Frames already stepped since the call under test. A second timeline in the same test has to
  // set it back to 0.
  int frame_ = 0;
};

constexpr Vec2 kFrom{278.39f, 203.3f};
constexpr Vec2 kTo{658.76f, 208.29f};

TEST_F(HintHelperTest, SlotsStartHiddenAtTheCentreWithTheirAnchors) {
  for (bool landscape : {true, false}) {
    if (!landscape) {
      // The overlay centres its slots for the window it is created in, so the window is set first.
      // The old pointer went with the old engine, hence the new one for hint.
      freshEngine();
      useWindow(768, 1024);
      hint = runScreen<HintHelper>();
    }
    const Vec2 centre = landscape ? Vec2{512, 384} : Vec2{384, 512};
    // Twenty slots with a hand and an arrow in each.
    EXPECT_EQ(hint->getChildrenCount(), 40u);
    for (int i = 0; i < HintHelper::kSlotCount; ++i) {
      for (engine::Sprite* pointer : {hint->hand[i], hint->arrow[i]}) {
        expectPointer(pointer, centre, false, "start");
        EXPECT_EQ(pointer->getScaleX(), 1.0f);
        EXPECT_EQ(pointer->getRotation(), 0.0f);
      }
      // The hand is placed and turned by the middle of its left edge, the arrow by the middle of
      // its right edge.
      EXPECT_EQ(hint->hand[i]->getAnchorPoint(), Vec2(0.0f, 0.5f));
      EXPECT_EQ(hint->arrow[i]->getAnchorPoint(), Vec2(1.0f, 0.5f));
      EXPECT_EQ(hint->hand[i]->getTexture()->name(), "Hand.png");
      EXPECT_EQ(hint->arrow[i]->getTexture()->name(), "Arrow.png");
    }
  }
}

TEST_F(HintHelperTest, TwoDirectionalTimeline) {
  hint->ShowHandTwoDirectional(0.5f, 45, 2, 1.5f, kFrom, kTo, 0);
  EXPECT_EQ(hint->hand[0]->getRotation(), 45.0f);
  // The duration covers both ways, so one way takes 0.75 s, with a 0.1 s rest at the far end. From
  // 0.5 s it reaches the end at 1.25, leaves at 1.35 and is back at 2.1; the second round reaches
  // the end at 2.85 and finishes hidden at 3.7.
  const struct {
    float time;
    Vec2 position;
    bool visible;
  } timeline[] = {
      {0.48f, {512, 384}, false}, {0.5f, kFrom, true}, {1.25f, kTo, true},   {1.35f, kTo, true},
      {2.1f, kFrom, true},        {2.85f, kTo, true},  {3.7f, kFrom, false},
  };
  for (const auto& t : timeline) {
    at(t.time);
    // The temporary string lives until the whole call has ended, so passing its c_str() on is
    // valid here.
    expectPointer(hint->hand[0], t.position, t.visible, ("at " + std::to_string(t.time)).c_str());
  }
  EXPECT_EQ(hint->hand[0]->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(hint->hand[0]->getRotation(), 45.0f) << "a finished hint keeps its rotation";
}

TEST_F(HintHelperTest, OneDirectionalIsNeverSeenGoingBack) {
  hint->ShowHandOneDirectional(0.2f, 30, 3, 1.0f, kFrom, kTo, 4);
  // The dot product of this direction with a frame's movement is negative when the pointer goes
  // back.
  const Vec2 forward = kTo - kFrom;
  const engine::Sprite* pointer = hint->hand[4];
  Vec2 last = pointer->getPosition();
  bool wasVisible = false;
  int visibleFrames = 0;
  // 3 s is more than the hint needs: 0.2 s of delay and three strokes of 0.7 s end at 2.3 s.
  for (int frame = 1; frame <= 60 * 3; ++frame) {
    step();
    const Vec2 moved = pointer->getPosition() - last;
    if (pointer->isVisible()) {
      ++visibleFrames;
      // Seen in two frames running: it may only have moved towards `to`.
      if (wasVisible) {
        // Movement is judged only between two visible frames, because the unseen trip back may end
        // in a jump. The small negative limit allows for rounding.
        EXPECT_GE(moved.x * forward.x + moved.y * forward.y, -0.001f) << "frame " << frame;
      }
    }
    wasVisible = pointer->isVisible();
    last = pointer->getPosition();
  }
  // One stroke is duration / 2 + 0.2 s, of which the trip back (0.1 s) is unseen.
  EXPECT_NEAR(visibleFrames, 3 * 36, 3);
  // Three strokes show 36 frames each, 0.6 s at 60 frames per second, which makes 108. The
  // tolerance of 3 leaves a frame per stroke for the edges.
  EXPECT_FALSE(hint->hand[4]->isVisible());
  EXPECT_EQ(hint->hand[4]->getRotation(), 30.0f);
}

TEST_F(HintHelperTest, TapAndPulseTimelines) {
  // A tap repeats after 0.4 s, so the narrowest points are at 0.15 and 0.55 s and two taps end at
  // 0.8. A pulse repeats after 0.3 s: behind its 0.1 s delay it is narrowest at 0.2, 0.5 and 0.8
  // s, and three end at 1.0.
  const struct {
    float time;
    float scaleX;
    bool visible;
  } tap[] = {{0.15f, 0.98f, true},
             {0.3f, 1.0f, true},
             {0.55f, 0.98f, true},
             {0.78f, 1.0f, true},
             {0.8f, 1.0f, false}},
    pulse[] = {{0.08f, 1.0f, false}, {0.2f, 0.9f, true},  {0.5f, 0.9f, true},
               {0.8f, 0.9f, true},   {0.98f, 1.0f, true}, {1.0f, 1.0f, false}};
  const Vec2 target{600, 500};

  // A tap: 0.15 s in to x 0.98, 0.15 s out, 0.1 s rest; the angle is applied.
  hint->ShowHand(0, 20, 2, target, 1);
  EXPECT_EQ(hint->hand[1]->getRotation(), 20.0f);
  for (const auto& t : tap) {
    at(t.time);
    EXPECT_NEAR(hint->hand[1]->getScaleX(), t.scaleX, 0.002f) << "tap at " << t.time;
    // Only the width changes; a tap leaves the height at 1.
    EXPECT_EQ(hint->hand[1]->getScaleY(), 1.0f);
    expectPointer(hint->hand[1], target, t.visible, "tap");
  }

  // A pulse: 0.1 s in to x 0.9, 0.1 s out, 0.1 s rest, after the delay.
  frame_ = 0;
  // The clock was set back just before, as this call starts a new timeline. With the old count of
  // 48 frames, at(0.08f) would ask for 5 - 48 frames and step none.
  hint->ShowArrow(0.1f, 45, 3, target, 2);
  EXPECT_EQ(hint->arrow[2]->getRotation(), 45.0f);
  for (const auto& t : pulse) {
    at(t.time);
    EXPECT_NEAR(hint->arrow[2]->getScaleX(), t.scaleX, 0.002f) << "pulse at " << t.time;
    EXPECT_EQ(hint->arrow[2]->isVisible(), t.visible) << "pulse at " << t.time;
  }
}

TEST_F(HintHelperTest, ShowOnABusySlotRestartsFromTheCall) {
  hint->ShowHandTwoDirectional(0, 45, 2, 1.5f, kFrom, kTo, 3);
  at(0.4f);
  ASSERT_TRUE(hint->hand[3]->isVisible());
  // The second call at 0.4 s takes effect on the slot at once: it hides the hand and sets the new
  // angle and full scale, without waiting for its own delay.
  hint->ShowHand(0.5f, 0, 1, {100, 100}, 3);
  const engine::Sprite* hand = hint->hand[3];
  EXPECT_FALSE(hand->isVisible());
  EXPECT_EQ(hand->getRotation(), 0.0f);
  EXPECT_EQ(hand->getScaleX(), 1.0f);
  const Vec2 stoppedAt = hand->getPosition();
  at(0.88f);
  // The hand stays where the first hint left it until the new delay has run out. Frame 53 is still
  // hidden; frame 54, which is 0.4 + 0.5 s, shows it at the new place.
  expectPointer(hand, stoppedAt, false, "the old movement stopped, the new delay runs");
  at(0.9f);
  expectPointer(hand, {100, 100}, true, "shown 0.5 s after the second call");
  // The single tap takes 0.4 s from 0.9 s, so it ends hidden here.
  at(1.3f);
  EXPECT_FALSE(hand->isVisible());
}

TEST_F(HintHelperTest, HideAndReset) {
  // Ten pulses of 0.3 s last 3 s, so the arrows are still animating when they are hidden or reset
  // below; a hint that ended by itself would prove nothing.
  hint->ShowArrow(0, 90, 10, {300, 300}, 0);
  hint->ShowArrow(0, 90, 10, {300, 300}, 1);
  hint->ShowArrow(0, 90, 10, {300, 300}, 2);
  at(0.05f);
  hint->HideArrow(0, 0);
  // Counted from this call at 0.05 s, the hide falls due at 1.05 s, between the two checks at 1.03
  // and 1.06 s.
  hint->HideArrow(1.0f, 1);
  EXPECT_FALSE(hint->arrow[0]->isVisible()) << "delay 0 hides at once";
  EXPECT_EQ(hint->arrow[0]->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(hint->arrow[0]->getRotation(), 90.0f) << "a hide keeps the rotation";

  at(1.03f);
  EXPECT_TRUE(hint->arrow[1]->isVisible()) << "animating until the delay has passed";
  at(1.06f);
  EXPECT_FALSE(hint->arrow[1]->isVisible());
  EXPECT_EQ(hint->arrow[1]->getNumberOfRunningActions(), 0u);

  // A reset goes further than a hide: it also clears the rotation and puts the scale back to 1,
  // and it takes no delay.
  hint->ResetArrow(2);
  const engine::Sprite* reset = hint->arrow[2];
  EXPECT_FALSE(reset->isVisible());
  EXPECT_EQ(reset->getRotation(), 0.0f);
  EXPECT_EQ(reset->getScaleX(), 1.0f);
  EXPECT_EQ(reset->getScaleY(), 1.0f);
  EXPECT_EQ(reset->getPosition(), Vec2(300, 300)) << "a reset keeps the position";
  EXPECT_EQ(reset->getNumberOfRunningActions(), 0u);

  hint->ShowHand(0, 0, 5, {200, 200}, 7);
  at(1.2f);
  hint->ResetHand(7);
  EXPECT_FALSE(hint->hand[7]->isVisible());
  EXPECT_EQ(hint->hand[7]->getNumberOfRunningActions(), 0u);
}

TEST_F(HintHelperTest, SlotsOutsideTheRangeDoNothing) {
  // Values next to both ends of the range, 0 to 19, and one far beyond it. A slot number must be
  // checked before it indexes the arrays, in the show, hide and reset calls alike.
  for (int slot : {-1, 20, 1000}) {
    hint->ShowHand(0, 10, 1, {1, 1}, slot);
    hint->ShowHandOneDirectional(0, 10, 1, 1, {1, 1}, {2, 2}, slot);
    hint->ShowHandTwoDirectional(0, 10, 1, 1, {1, 1}, {2, 2}, slot);
    hint->ShowArrow(0, 10, 1, {1, 1}, slot);
    hint->HideHand(0, slot);
    hint->HideArrow(0.5f, slot);
    hint->ResetHand(slot);
    hint->ResetArrow(slot);
  }
  step(2);
  // The valid slots are checked too, so a bad number that was clamped or wrapped onto one of them
  // would be noticed.
  for (int i = 0; i < HintHelper::kSlotCount; ++i) {
    EXPECT_EQ(hint->hand[i]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hint->arrow[i]->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(hint->hand[i]->isVisible());
  }
}

// A negative count must not mean endless repetition: within two frames the hand is hidden and no
// action is left on it.
TEST_F(HintHelperTest, NegativeRepeatCountShowsAndHidesAtOnce) {
  hint->ShowHandTwoDirectional(0, 0, -1, 1.0f, kFrom, kTo, 0);
  step(2);
  EXPECT_FALSE(hint->hand[0]->isVisible());
  EXPECT_EQ(hint->hand[0]->getNumberOfRunningActions(), 0u);
}

// Unlike the car layer, the overlay needs no waiting time before it logs. The index starts at 0
// and goes up with each touch end, and coordinates are written with two decimals.
TEST_F(HintHelperTest, LogsEveryTouchEndFromTheStart) {
  logLines.clear();
  tap({12.5f, 700});
  tap({100, 200.25f});
  EXPECT_EQ(logLines,
            (std::vector<std::string>{"pos[0]=Vec2(12.50,700.00);", "pos[1]=Vec2(100.00,200.25);"}));
}

}  // namespace
}  // namespace game::testing
