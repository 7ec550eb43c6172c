#include "game/menus/main_screen.h"

#include "engine/actions/after.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/node_actions.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/platform_services.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/sprite.h"
#include "game/framework/background_piece.h"
#include "game/framework/game_hosting.h"
#include "game/framework/game_state.h"
#include "game/framework/particle_helpers.h"
#include "game/framework/preloader.h"
#include "game/framework/scene_change.h"
#include "game/framework/screen_shape.h"
#include "game/framework/screenshot.h"
#include "game/framework/sounds.h"
#include "game/framework/sprite_helpers.h"

#ifndef POBBLEWICK_STORE_PAGE_URL
#error "POBBLEWICK_STORE_PAGE_URL: the developer's store page, set by the build"
#endif

namespace game {
namespace {

using engine::Vec2;

constexpr const char* kSoundOnPicture = "Mainscreen_SoundOn.png";
constexpr const char* kSoundOffPicture = "Mainscreen_SoundOff.png";
constexpr float kListenerDelay = 2.0f;
constexpr float kBannerDelay = 2.0f;
constexpr int kBannerPosition = 0;
constexpr float kNarrowScaleX = 0.85f;
constexpr float kRedirectDelay = 1.0f;
constexpr const char* kRedirectKey = "redirect";
constexpr uint32_t kTitleLoops = 4294967294u;

engine::FiniteActionPtr delayThen(float seconds, engine::FiniteActionPtr action) {
  return engine::Sequence::create({engine::DelayTime::create(seconds), std::move(action)});
}

// Play and the music switch grow from nothing after 1.2 s.
engine::FiniteActionPtr growIn() {
  return delayThen(1.2f, engine::easeOut(engine::ScaleTo::create(0.5f, 1.0f), 0.5f));
}

// More and Share swing to and fro for as long as the screen lives.
engine::ActionPtr swing() {
  return engine::RepeatForever::create(engine::Sequence::create(
      {engine::RotateTo::create(0.8f, -20.0f), engine::RotateTo::create(0.8f, 0.0f),
       engine::RotateTo::create(0.8f, 20.0f), engine::RotateTo::create(0.8f, 0.0f)}));
}

// Every button answers a tap by shrinking a little and coming back.
void buttonFeedback(engine::Node* button) {
  button->runAction(
      engine::Sequence::create({engine::ScaleTo::create(0.3f, 0.8f), engine::ScaleTo::create(0.3f, 1.0f)}));
}

engine::FiniteActionPtr fourTurns() {
  return engine::Repeat::create(engine::RotateBy::create(1.0f, 360.0f), 4);
}

// A portrait screen is 256 points narrower and 256 taller. Landscape keeps
// its numbers; in portrait what would stand off the screen, or over another
// thing, gets a place of its own:
// - two pieces of sky are laid over the background: one moves the sun from
//   under More (whose place is fixed) into the open sky, half behind
//   the cloud that the left edge would cut, the other takes away the cloud
//   that the right edge would cut;
// - the title rises into the free sky at the top, clear of More and of the
//   music switch and Share, which stand above each other at the right;
// - the shower stand moves in until only its arm and shower head show at the
//   right edge, so the water falls on the van's bonnet, ahead of its face.
bool isPortrait() {
  const engine::Size win = gameEngine().director().getWinSize();
  return win.width <= win.height;
}
Vec2 inPortrait(Vec2 landscape, Vec2 portrait) {
  return isPortrait() ? portrait : landscape;
}
constexpr Vec2 kSunPiecePortrait{140, 316};
constexpr Vec2 kEdgePiecePortrait{1016, 124};
constexpr float kTitlePortraitX = 383.0f;
constexpr float kTitlePortraitY = 850.0f;
constexpr Vec2 kSoundPortrait{759.0f, 964.0f};
constexpr Vec2 kSharePortrait{759.0f, 854.0f};
constexpr float kShowerPortraitShift = -110.0f;
Vec2 showerPlace(Vec2 landscape) {
  return landscape + Vec2{isPortrait() ? kShowerPortraitShift : 0.0f, 0.0f};
}

bool hits(const engine::Node* button, Vec2 point) {
  return button->getBoundingBox().containsPoint(point);
}

}  // namespace

bool Main_screen::init() {
  if (!ScreenLayer::init()) return false;
  logCounter = 0;
  playBackgroundMusic();

  background = createSprite(false, this, "Mainscreen_BG.png", screenCentre(), 1.0f, 0);
  if (isPortrait()) {
    layBackgroundPiece(background, "Mainscreen_BG_portrait_sun.png", kSunPiecePortrait);
    layBackgroundPiece(background, "Mainscreen_BG_portrait_edge.png", kEdgePiecePortrait);
  }
  buildButtons();
  buildTitle();
  buildScenery();
  mainObject[1]->setLocalZOrder(50);

  if (sound == 0) {
    soundButton->setTexture(kSoundOffPicture);
    engine().audio().setBackgroundMusicVolume(0.0f);
  }
  if (isIphone5) setScaleX(kNarrowScaleX);

  engine::after(this, kBannerDelay, [] { bridge().showBanner(kBannerPosition); });
  registerTouchAfter(kListenerDelay);
  preloadAhead(this, ScreenId::CarChoice);
  return true;
}

void Main_screen::buildButtons() {
  playButton = createSprite(false, this, "Mainscreen_Play.png", {547.94f, 466.47f}, 0.0f, 0);
  playButton->runAction(growIn());
  soundButton =
      createSprite(false, this, kSoundOnPicture, inPortrait({967.25f, 708.48f}, kSoundPortrait), 0.0f, 0);
  soundButton->runAction(growIn());

  moreButton = createSprite(false, this, "Mainscreen_More.png", {1200, 678.73f}, 1.0f, 0);
  moreButton->runAction(delayThen(1.3f, engine::MoveTo::create(0.2f, {63.74f, 700.56f})));
  moreButton->runAction(swing());
  shareButton = createSprite(false, this, "Mainscreen_Share.png", {1200, 584.88f}, 1.0f, 0);
  shareButton->runAction(
      delayThen(1.4f, engine::MoveTo::create(0.2f, inPortrait({964.26f, 599.92f}, kSharePortrait))));
  shareButton->runAction(swing());
}

// The title drops in, then every 2.5 s blinks into a skewed, tilted pose and
// springs back.
void Main_screen::buildTitle() {
  titleSprite = createSprite(false, this, "Mainscreen_Title.png",
                             inPortrait({555.93f, 1500}, {kTitlePortraitX, 1500}), 1.0f, 0);
  engine::Sprite* title = titleSprite;
  auto tilt = engine::CallFunc::create([title] {
    title->setScale(0.8f, 1.2f);
    title->setRotation3D({20, -10, -30});
  });
  auto springBack = engine::easeBackOut(engine::Spawn::create(
      {engine::ScaleTo::create(1.0f, 1.0f), engine::RotateTo::create(1.0f, engine::Vec3{0, 0, 0})}));
  auto loop = engine::Sequence::create(
      {engine::DelayTime::create(2.5f), engine::Hide::create(), tilt, engine::Show::create(), springBack});
  titleSprite->runAction(engine::Sequence::create(
      {engine::easeExponentialOut(
           engine::MoveTo::create(0.5f, inPortrait({533.97f, 653.07f}, {kTitlePortraitX, kTitlePortraitY}))),
       engine::Repeat::create(loop, kTitleLoops)}));
}

// The vehicle drives in with its two wheels turning, the shower sprinkles,
// and the child slides in.
void Main_screen::buildScenery() {
  mainObject[0] = createSprite(false, this, "Main_Object_1.png", {-500, 192.8f}, 1.0f, 0);
  mainObject[0]->runAction(delayThen(1.0f, engine::MoveTo::create(3.0f, {512, 192.8f})));

  mainObject[1] = createSprite(false, this, "Main_Object_2.png", {316.32f, 174.7f}, 1.0f, 0);
  mainObject[1]->setPosition(showerPlace({899.36f, -48.08f}));

  mainObject[2] = createSprite(false, mainObject[0], "Main_Object_3.png", {316.32f, 174.7f}, 1.0f, 0);
  mainObject[2]->setPosition(521.98f, 50.31f);
  mainObject[2]->runAction(fourTurns());

  mainObject[3] = createSprite(false, mainObject[0], "Main_Object_4.png", {316.32f, 174.7f}, 1.0f, 0);
  mainObject[3]->setPosition(116.65f, 49.18f);
  mainObject[3]->runAction(fourTurns());

  addParticle("Shower.plist", this, showerPlace({845.42f, 311.71f}), 0)->setTotalParticles(50);

  kidSprite = createSprite(false, this, "MS_kid.png", {-500, 221.07f}, 1.0f, 0);
  kidSprite->runAction(
      delayThen(1.0f, engine::easeBackOut(engine::MoveTo::create(1.0f, {134.62f, 221.07f}))));
}

bool Main_screen::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  ScreenLayer::onTouchBegan(touch, event);
  // First hit wins, in this order.
  if (hits(playButton, touchLocation))
    onPlay();
  else if (hits(soundButton, touchLocation))
    onSoundSwitch();
  else if (hits(moreButton, touchLocation))
    onMore();
  else if (hits(shareButton, touchLocation))
    onShare();
  return true;
}

void Main_screen::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  ScreenLayer::onTouchEnded(touch, event);
  logNumberedPosition();
}

void Main_screen::onKeyReleased(engine::KeyCode key, engine::Event*) {
  if (key != engine::KeyCode::Back) return;
  engine::log("You pressed back button");
  engine().director().end();
  exitProcess(0);
}

void Main_screen::onPlay() {
  TapSound();
  buttonFeedback(playButton);
  auto* burst = engine::ParticleSystem::create(engine(), "Tool_Completion_Particle.plist");
  burst->setScale(1.0f);
  addChild(burst, 20);
  burst->setPosition(playButton->getPosition());
  playSoundOnce("Dressup Particle.mp3");
  // The first tap's hand-over stands: tapping Play again must not put it off.
  if (!isScheduled(kRedirectKey))
    scheduleOnce([this](float dt) { Redirect(dt); }, kRedirectDelay, kRedirectKey);
}

void Main_screen::onSoundSwitch() {
  buttonFeedback(soundButton);
  TapSound();
  sound = sound == 0 ? 1 : 0;
  soundButton->setTexture(sound ? kSoundOnPicture : kSoundOffPicture);
  engine().audio().setBackgroundMusicVolume(sound ? 1.0f : 0.0f);
}

void Main_screen::onMore() {
  TapSound();
  buttonFeedback(moreButton);
  engine().services().openURL(POBBLEWICK_STORE_PAGE_URL);
}

void Main_screen::onShare() {
  TapSound();
  buttonFeedback(shareButton);
  TakePhotoForSharing();
}

void Main_screen::Redirect(float) {
  changeScene(ScreenId::CarChoice);
}

}  // namespace game
