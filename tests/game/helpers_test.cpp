// The effect, sprite, sound and particle helpers, on a scene of their own.
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/framework/effects.h"
#include "game/framework/particle_helpers.h"
#include "game/framework/sounds.h"
#include "game/framework/sprite_helpers.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

// Runs the helpers on an otherwise empty scene. Most effects are actions or delays on a sprite, so
// a test calls the helper, steps an exact number of frames and reads the sprite, or the recorded
// sounds, afterwards. Checks one frame before and on the last frame pin down how long an effect
// lasts.
class HelpersTest : public GameTest {
 protected:
  // The base SetUp comes first because it creates the engine that the scene is made for. The scene
  // has to be the running one, or stepping the director would not advance the actions of its
  // sprites.
  void SetUp() override {
    GameTest::SetUp();
    scene = engine::Scene::create(engine());
    engine().director().runWithScene(scene);
  }

  // File names in the order the audio recorder received them, so a comparison checks both the
  // order and the number of plays.
  std::vector<std::string> effectFiles() const {
    std::vector<std::string> files;
    for (const auto& e : audio().effects) files.push_back(e.file);
    return files;
  }

  engine::Scene* scene = nullptr;
};

TEST_F(HelpersTest, CreateSpritePlacesScalesAndAddsAtTheZOrder) {
  engine::Sprite* sprite = createSprite(false, scene, "Hand.png", {10, 20}, 0.5f, 7);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getParent(), scene);
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(10, 20));
  EXPECT_EQ(sprite->getScaleX(), 0.5f);
  EXPECT_EQ(sprite->getScaleY(), 0.5f);
  EXPECT_EQ(sprite->getLocalZOrder(), 7);
  EXPECT_EQ(sprite->getTag(), engine::Node::kInvalidTag);
}

TEST_F(HelpersTest, RectFromPointIsABoxCentredOnThePoint) {
  // The two numbers are half extents, not sizes: x runs from 100 - 50 = 50 with width 100, and y
  // from 200 - 30 = 170 with height 60.
  EXPECT_EQ(rectFromPoint({100, 200}, 50, 30), engine::Rect(50, 170, 100, 60));
  EXPECT_EQ(rectFromPoint({0, 0}, 0, 0), engine::Rect(0, 0, 0, 0));
}

// The tenth is added to the scale, not multiplied: 0.5 becomes 0.6, not 0.55. A pulse takes 0.3 s
// up and 0.3 s down, so two of them after a 0.5 s delay last 1.7 s, or 102 frames.
TEST_F(HelpersTest, ScaleInOutAddsATenthAndLastsDelayPlusPulses) {
  engine::Sprite* sprite = createSprite(false, scene, "Hand.png", {0, 0}, 0.5f, 0);
  scaleInOutEffect(sprite, 0.5f, 2);
  stepSeconds(0.5f + 0.3f);
  EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.6f);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), 0.6f);
  // 48 frames have passed by now, so this stops at frame 101, the last one with the effect still
  // running.
  step(101 - 48);  // 1.7 s less one frame
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
  step();
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.5f);
}

// A count of 0 leaves just the delay of 0.5 s, which is 30 frames: still running after 29 and gone
// after one more, with the scale untouched.
TEST_F(HelpersTest, ScaleInOutWithNoPulsesOnlyWaits) {
  engine::Sprite* sprite = createSprite(false, scene, "Hand.png", {0, 0}, 1.0f, 0);
  scaleInOutEffect(sprite, 0.5f, 0);
  step(29);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(sprite->getScaleX(), 1.0f);
  step();
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(sprite->getScaleX(), 1.0f);
}

TEST_F(HelpersTest, ScaleInOutDuringAPulseTakesTheEnlargedScaleAsItsBase) {
  engine::Sprite* sprite = createSprite(false, scene, "Hand.png", {0, 0}, 1.0f, 0);
  scaleInOutEffect(sprite, 0.0f, 1);
  stepSeconds(0.3f);
  ASSERT_FLOAT_EQ(sprite->getScaleX(), 1.1f);
  // Called at the peak, the helper reads 1.1 as the scale to return to, so the sprite does not
  // settle back at 1.0. A caller that wants the original size has to let a pulse finish first.
  scaleInOutEffect(sprite, 0.0f, 1);
  stepSeconds(2.0f);
  EXPECT_GT(sprite->getScaleX(), 1.05f);
}

TEST_F(HelpersTest, MoveToPosEndsAtTheTargetWhateverTheFlags) {
  struct Case {
    bool sine, back, exponential;
  };
  // Tries each flag alone, and the exponential one together with each of the others.
  for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true},
                       Case{true, false, true}, Case{false, true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.sine << c.back << c.exponential);
    engine::Sprite* sprite = createSprite(false, scene, "Hand.png", {5, 5}, 1.0f, 0);
    MoveToPosEffect(sprite, {100, 100}, {300, 200}, 1.0f, c.sine, c.back, c.exponential, 0.5f);
    // The 0.5 s delay is 30 frames. One frame before its end the sprite is still where it was
    // created; the given start point is not applied early.
    step(29);
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(5, 5));
    // Longer than the remaining frame of delay plus the 1 s move, so the easing has ended and the
    // sprite must rest on the target.
    stepSeconds(1.6f);
    EXPECT_NEAR(sprite->getPositionX(), 300.0f, 1e-3f);
    EXPECT_NEAR(sprite->getPositionY(), 200.0f, 1e-3f);
  }
}

// At least one easing flag is needed to get a movement; there is no plain linear fallback.
TEST_F(HelpersTest, MoveToPosWithNoFlagDoesNothing) {
  engine::Sprite* sprite = createSprite(false, scene, "Hand.png", {5, 5}, 1.0f, 0);
  MoveToPosEffect(sprite, {100, 100}, {300, 200}, 1.0f, false, false, false, 0.0f);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(HelpersTest, SoundsPlayOnceWhateverTheMusicSwitchSays) {
  // With the switch off both sounds must still reach the recorder: the tap at once, the delayed
  // one on frame 60 and not on 59.
  sound = 0;
  TapSound();
  engine::Sprite* sprite = createSprite(false, scene, "Hand.png", {0, 0}, 1.0f, 0);
  playSoundAfterDelay(sprite, "nice.mp3", 1.0f);
  step(59);
  EXPECT_EQ(effectFiles(), std::vector<std::string>{"button_press.mp3"});
  step();
  EXPECT_EQ(effectFiles(), (std::vector<std::string>{"button_press.mp3", "nice.mp3"}));
  for (const auto& e : audio().effects) EXPECT_FALSE(e.loop);
}

// The delay runs on the node, so removing the node halfway, at frame 30 of 60, drops the sound
// with it. A sound that must outlive its sprite needs a node that stays.
TEST_F(HelpersTest, DelayedSoundOfARemovedNodeNeverPlays) {
  engine::Sprite* sprite = createSprite(false, scene, "Hand.png", {0, 0}, 1.0f, 0);
  playSoundAfterDelay(sprite, "nice.mp3", 1.0f);
  step(30);
  sprite->removeFromParent();
  stepSeconds(2.0f);
  EXPECT_TRUE(audio().effects.empty());
}

// A stopped system stays attached to its parent even ten seconds later, so a caller that wants it
// gone has to remove it.
TEST_F(HelpersTest, AddParticleIsFreeAndStaysAfterItEnds) {
  engine::Sprite* parent = createSprite(false, scene, "Hand.png", {0, 0}, 1.0f, 0);
  engine::ParticleSystem* system = addParticle("Shower.plist", parent, {40, 50}, 3);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->getParent(), parent);
  EXPECT_EQ(system->getPosition(), engine::Vec2(40, 50));
  EXPECT_EQ(system->getLocalZOrder(), 3);
  EXPECT_EQ(system->getPositionType(), engine::PositionType::Free);
  system->stopSystem();
  stepSeconds(10.0f);
  EXPECT_EQ(system->getParent(), parent);
}

// The circle comes from nesting: an unseen copy turns about the sprite's centre and carries an
// emitter fixed at the middle of its top edge. The emitter thus travels round at a radius of half
// the sprite's height.
TEST_F(HelpersTest, ParticleCircleTurnsAnInvisibleCopyOnceEvery3Point6Seconds) {
  engine::Sprite* sprite = createSprite(false, scene, "Hand.png", {200, 200}, 1.0f, 0);
  addParticleCircle(sprite, 1, 2);
  ASSERT_EQ(sprite->getChildrenCount(), 1u);
  auto* turning = dynamic_cast<engine::Sprite*>(sprite->getChildren()[0]);
  ASSERT_NE(turning, nullptr);
  const engine::Size size = sprite->getContentSize();
  EXPECT_EQ(turning->getOpacity(), 0);
  EXPECT_EQ(turning->getLocalZOrder(), 1);
  EXPECT_EQ(turning->getTexture(), sprite->getTexture());
  EXPECT_EQ(turning->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
  ASSERT_EQ(turning->getChildrenCount(), 1u);
  auto* emitter = dynamic_cast<engine::ParticleSystem*>(turning->getChildren()[0]);
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->getPosition(), engine::Vec2(size.width / 2, size.height));
  EXPECT_EQ(emitter->getPositionType(), engine::PositionType::Free);

  stepSeconds(1.8f);
  // A full turn in 3.6 s is 100 degrees per second, so 1.8 s gives 180. The remainder by 360
  // accepts a rotation that keeps counting up as well as one that wraps.
  EXPECT_NEAR(std::fmod(turning->getRotation(), 360.0f), 180.0f, 1e-2f);
  stepSeconds(1.8f);
  EXPECT_NEAR(std::fmod(turning->getRotation(), 360.0f), 0.0f, 1e-2f);
}

}  // namespace
}  // namespace game::testing
