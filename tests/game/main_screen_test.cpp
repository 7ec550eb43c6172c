// The main screen: its arrival, the 2 s before input, the four buttons, the
// touch log and the back key that quits.
#include "game/menus/main_screen.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/platform_services.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/menus/level_screen.h"
#include "tests/game/game_fixture.h"
#include "tests/game/screen_under_test.h"

namespace game::testing {
namespace {

class MainScreenTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    isIphone5 = true;  // as launch leaves it
  }

  Main_screen* show() {
    screen = runScreen<Main_screen>();
    logLines.clear();  // the placeholder pictures' lines
    return screen;
  }
  Main_screen* showReady() {
    show();
    stepSeconds(2.0f);
    return screen;
  }

  // Where a button of the screen is in design coordinates (the screen is narrowed).
  engine::Vec2 onScreen(const engine::Node* node) const {
    return screen->convertToWorldSpace(node->getPosition());
  }

  std::vector<std::string> effectFiles() const {
    std::vector<std::string> files;
    for (const auto& e : audio().effects) files.push_back(e.file);
    return files;
  }

  static bool levelScreenRunning() { return runningScreen<LevelScreen>() != nullptr; }

  static std::string picture(const engine::Sprite* sprite) { return sprite->getTexture()->name(); }

  Main_screen* screen = nullptr;
};

TEST_F(MainScreenTest, TapsAndBackKeyDoNothingForTwoSeconds) {
  show();
  step(119);
  tap(onScreen(screen->soundButton));
  backKey();
  EXPECT_EQ(sound, 1);
  EXPECT_TRUE(audio().effects.empty());
  EXPECT_TRUE(logLines.empty());
  EXPECT_TRUE(exitStatuses.empty());
  EXPECT_EQ(recordedBridge().requests, std::vector<std::string>{});

  step();
  EXPECT_EQ(recordedBridge().requests, std::vector<std::string>{"banner 0"});
  backKey();
  EXPECT_TRUE(logged("You pressed back button"));
  EXPECT_TRUE(engine().director().isEnded());
  EXPECT_EQ(exitStatuses, std::vector<int>{0});
}

TEST_F(MainScreenTest, OtherKeysDoNotQuit) {
  showReady();
  engine().input().keyReleased(engine::KeyCode::Enter);
  EXPECT_TRUE(exitStatuses.empty());
  EXPECT_FALSE(engine().director().isEnded());
}

TEST_F(MainScreenTest, PlayLeadsToTheCarChoiceOneSecondAfterTheFirstTap) {
  showReady();
  const engine::Vec2 play = onScreen(screen->playButton);
  tap(play);
  EXPECT_EQ(effectFiles(), (std::vector<std::string>{"button_press.mp3", "Dressup Particle.mp3"}));
  // The burst sits on the button, above everything at z-order 20.
  engine::ParticleSystem* burst = nullptr;
  for (engine::Node* child : screen->getChildren())
    if (auto* system = dynamic_cast<engine::ParticleSystem*>(child); system && child->getLocalZOrder() == 20)
      burst = system;
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->getPosition(), screen->playButton->getPosition());

  step(30);
  tap(play);  // a second tap shows the burst and plays the sound again...
  EXPECT_EQ(effectFiles().size(), 4u);
  step(29);
  EXPECT_FALSE(levelScreenRunning());
  step();  // ...but the hand-over keeps the first tap's time
  EXPECT_TRUE(levelScreenRunning());
}

TEST_F(MainScreenTest, MusicSwitchFlipsMusicOnlyAndTapsEveryTime) {
  showReady();
  const engine::Vec2 switchAt = onScreen(screen->soundButton);
  tap(switchAt);
  EXPECT_EQ(sound, 0);
  EXPECT_EQ(picture(screen->soundButton), "Mainscreen_SoundOff.png");
  EXPECT_EQ(audio().musicVolume, 0.0f);
  EXPECT_EQ(audio().effectsVolume, 1.0f);
  step(40);  // let the button's feedback finish
  tap(switchAt);
  EXPECT_EQ(sound, 1);
  EXPECT_EQ(picture(screen->soundButton), "Mainscreen_SoundOn.png");
  EXPECT_EQ(audio().musicVolume, 1.0f);
  EXPECT_EQ(effectFiles(), (std::vector<std::string>{"button_press.mp3", "button_press.mp3"}));
}

TEST_F(MainScreenTest, BuiltWithTheMusicOffStartsItSilenced) {
  sound = 0;
  show();
  EXPECT_TRUE(audio().musicPlaying);
  EXPECT_EQ(audio().music, "BG_sound.mp3");
  EXPECT_TRUE(audio().musicLoops);
  EXPECT_EQ(audio().musicVolume, 0.0f);
  EXPECT_EQ(picture(screen->soundButton), "Mainscreen_SoundOff.png");
}

TEST_F(MainScreenTest, MoreOpensTheStorePage) {
  showReady();
  tap(onScreen(screen->moreButton));
  const auto& urls = engine().services().urlsOpened();
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0].rfind("https://", 0), 0u);
  EXPECT_EQ(effectFiles(), std::vector<std::string>{"button_press.mp3"});
  EXPECT_EQ(screen->moreButton->getNumberOfRunningActions(), 2u);  // swing and feedback
}

TEST_F(MainScreenTest, ATouchOffTheButtonsIsClaimedAndLoggedWhenItEnds) {
  showReady();
  touchBegin({512, 40});
  EXPECT_TRUE(audio().effects.empty());
  EXPECT_TRUE(logLines.empty());
  touchEnd({512, 40});
  tap({512 + 85, 40});
  EXPECT_EQ(logLines, (std::vector<std::string>{"pos[0]=Vec2(512.00,40.00);", "pos[1]=Vec2(612.00,40.00);"}));
}

TEST_F(MainScreenTest, PlayWinsWhereItsBoxOverlapsAnotherButton) {
  showReady();
  screen->soundButton->setPosition(screen->playButton->getPosition());
  tap(onScreen(screen->playButton));
  EXPECT_EQ(sound, 1);
  EXPECT_EQ(effectFiles(), (std::vector<std::string>{"button_press.mp3", "Dressup Particle.mp3"}));
}

TEST_F(MainScreenTest, ArrivalEndsWithEverythingInPlace) {
  show();
  EXPECT_FLOAT_EQ(screen->getScaleX(), 0.85f);
  EXPECT_EQ(screen->getScaleY(), 1.0f);
  EXPECT_EQ(screen->playButton->getScaleX(), 0.0f);
  EXPECT_EQ(screen->mainObject[1]->getLocalZOrder(), 50);
  EXPECT_EQ(screen->mainObject[2]->getParent(), screen->mainObject[0]);
  EXPECT_EQ(screen->mainObject[3]->getParent(), screen->mainObject[0]);
  stepSeconds(4.0f);

  struct Expected {
    const engine::Node* node;
    engine::Vec2 position;
  };
  const Expected expected[] = {
      {screen->background, {512, 384}},           {screen->playButton, {547.94f, 466.47f}},
      {screen->soundButton, {967.25f, 708.48f}},  {screen->moreButton, {63.74f, 700.56f}},
      {screen->shareButton, {964.26f, 599.92f}},  {screen->titleSprite, {533.97f, 653.07f}},
      {screen->mainObject[0], {512, 192.8f}},     {screen->mainObject[1], {899.36f, -48.08f}},
      {screen->mainObject[2], {521.98f, 50.31f}}, {screen->mainObject[3], {116.65f, 49.18f}},
      {screen->kidSprite, {134.62f, 221.07f}},
  };
  for (const Expected& e : expected) {
    EXPECT_NEAR(e.node->getPositionX(), e.position.x, 1e-3f);
    EXPECT_NEAR(e.node->getPositionY(), e.position.y, 1e-3f);
  }
  EXPECT_FLOAT_EQ(screen->playButton->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(screen->soundButton->getScaleY(), 1.0f);
  // Four whole turns of the wheels while the vehicle drove in.
  EXPECT_EQ(screen->mainObject[2]->getNumberOfRunningActions(), 0u);
  EXPECT_NEAR(std::fmod(screen->mainObject[2]->getRotation(), 360.0f), 0.0f, 1e-2f);
  EXPECT_EQ(screen->titleSprite->getNumberOfRunningActions(), 1u);
}

TEST_F(MainScreenTest, TitleBlinksIntoATiltAndSpringsBack) {
  show();
  stepSeconds(0.5f + 2.5f);
  EXPECT_TRUE(screen->titleSprite->isVisible());
  // The spring-back has just begun in this frame.
  EXPECT_NEAR(screen->titleSprite->getScaleY(), 1.2f, 1e-3f);
  EXPECT_NEAR(screen->titleSprite->getScaleX(), 0.8f, 1e-3f);
  EXPECT_NEAR(screen->titleSprite->getRotation3D().x, 20.0f, 1e-2f);
  EXPECT_NEAR(screen->titleSprite->getRotation3D().y, -10.0f, 1e-2f);
  EXPECT_NEAR(screen->titleSprite->getRotation3D().z, -30.0f, 1e-2f);
  stepSeconds(1.0f);
  EXPECT_FLOAT_EQ(screen->titleSprite->getScaleX(), 1.0f);
  EXPECT_NEAR(screen->titleSprite->getRotation3D().x, 0.0f, 1e-3f);
  stepSeconds(2.5f);  // and again
  EXPECT_NEAR(screen->titleSprite->getScaleX(), 0.8f, 1e-3f);
}

// Portrait shows a sky of its own, in two pieces laid over the background;
// landscape shows the background alone.
TEST_F(MainScreenTest, PortraitLaysTwoPiecesOfSkyOverTheBackground) {
  show();
  EXPECT_TRUE(spritesShowing(screen, "Mainscreen_BG_portrait").empty());
  useWindow(768, 1024);
  show();
  const auto pieces = spritesShowing(screen, "Mainscreen_BG_portrait");
  EXPECT_EQ(pieces.size(), 2u);
  expectLaidOnBackground(pieces, screen->background);
}

// In portrait (768 x 1024, the layer narrowed to 0.85 about x 384) the layer
// shows x from 384 - 384 / 0.85 to 384 + 384 / 0.85.
constexpr float kPortraitLeft = 384 - 384 / 0.85f;
constexpr float kPortraitRight = 384 + 384 / 0.85f;

TEST_F(MainScreenTest, PortraitMovesTheBackgroundAndKeepsTheTitleButtonsAndShowerApart) {
  useWindow(768, 1024);
  show();
  EXPECT_EQ(screen->background->getPosition(), engine::Vec2(384, 512));
  EXPECT_EQ(screen->playButton->getPosition(), engine::Vec2(547.94f, 466.47f));
  EXPECT_EQ(screen->moreButton->getPosition(), engine::Vec2(1200, 678.73f));
  stepSeconds(2.0f);
  for (const engine::Sprite* button : {screen->soundButton, screen->shareButton, screen->moreButton}) {
    const engine::Rect box = button->getBoundingBox();
    EXPECT_GE(box.minX(), kPortraitLeft);
    EXPECT_LE(box.maxX(), kPortraitRight);
    EXPECT_LE(box.maxY(), 1024.0f);
  }
  tap(onScreen(screen->soundButton));
  EXPECT_EQ(sound, 0);
  // The title's letters and ribbon (x 38..624, y 8..190 from the top of the
  // 660 x 230 picture) stand wholly on the screen, clear of every button.
  const engine::Rect canvas = screen->titleSprite->getBoundingBox();
  const engine::Rect title{canvas.minX() + 38, canvas.maxY() - 190, 586, 182};
  EXPECT_GE(title.minX(), kPortraitLeft);
  EXPECT_LE(title.maxX(), kPortraitRight);
  EXPECT_LE(title.maxY(), 1024.0f);
  for (const engine::Sprite* button :
       {screen->playButton, screen->soundButton, screen->shareButton, screen->moreButton})
    EXPECT_FALSE(title.intersectsRect(button->getBoundingBox())) << picture(button);
  // The van stops with its face at x 512 - 320 + 440. The shower's water falls
  // ahead of the face, and the stand's pipe (66 right of its middle, 34 wide)
  // stays beyond the right edge instead of crossing the van.
  const float face = 512 - 320 + 440;
  EXPECT_GT(screen->mainObject[1]->getPositionX() + 66 - 17, kPortraitRight);
  int showers = 0;
  for (const engine::Node* child : screen->getChildren())
    if (dynamic_cast<const engine::ParticleSystem*>(child)) {
      EXPECT_GT(child->getPositionX(), face + 80);
      EXPECT_LT(child->getPositionX() + 48, kPortraitRight);
      ++showers;
    }
  EXPECT_EQ(showers, 1);
}

}  // namespace
}  // namespace game::testing
