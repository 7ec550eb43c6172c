#include "game/menus/level_screen.h"

#include "engine/actions/after.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/node_actions.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/storage/key_value_store.h"
#include "game/framework/game_hosting.h"
#include "game/framework/game_state.h"
#include "game/framework/numbered_name.h"
#include "game/framework/particle_helpers.h"
#include "game/framework/preloader.h"
#include "game/framework/scene_change.h"
#include "game/framework/screen_shape.h"
#include "game/framework/sounds.h"
#include "game/framework/sprite_helpers.h"

namespace game {
namespace {

using engine::Vec2;

Vec2 byOrientation(Vec2 landscape, Vec2 portrait) {
  return isLandscape() ? landscape : portrait;
}

constexpr float kSlideSeconds = 1.0f;
constexpr float kBusySeconds = 1.0f;
constexpr float kListenerDelay = 2.0f;
constexpr float kWashDelay = 2.0f;
constexpr float kLongAxisScale = 0.8f;
constexpr float kButtonScale = 0.8f;
constexpr uint8_t kDimmed = 150;
constexpr uint8_t kBright = 255;

constexpr Vec2 kCentreSlot[2] = {{512.0f, 264.0f}, {384.0f, 392.0f}};
constexpr Vec2 kParking[2] = {{1740.8f, 264.0f}, {1305.6f, 392.0f}};
// The right arrow keeps its distance from the right edge in portrait too.
constexpr Vec2 kNextButton[2] = {{943.2917f, 465.0315f}, {687.2917f, 465.0315f}};
constexpr Vec2 kPrevButton{81.0f, 465.0315f};
constexpr Vec2 kHomeButton{60.0f, 680.0f};
constexpr int kButtonZ = 5;
// In portrait the home button stands half-way down the wall, under the
// bunting; there a loop of cord hangs it from the bunting's string.
constexpr Vec2 kHomeHangerPortrait{60.0f, 817.5f};

Vec2 centreSlot() {
  return byOrientation(kCentreSlot[0], kCentreSlot[1]);
}

// One carousel step: where the outgoing car leaves to, and how long the
// incoming one waits before it slides to the centre.
struct CarouselStep {
  Vec2 exit[2];  // landscape, portrait
  float incomingDelay;
};
// Indexed by the position the step starts from.
constexpr CarouselStep kForward[LevelScreen::kCarCount - 1] = {
    {{{-712.0f, 264.0f}, {-584.0f, 392.0f}}, 0.0f},
    {{{-512.0f, 264.0f}, {-384.0f, 392.0f}}, 0.0f},
    {{{-512.0f, 264.0f}, {-384.0f, 392.0f}}, 0.5f},
    {{{-512.0f, 264.0f}, {-384.0f, 392.0f}}, 0.5f},
};
// Indexed by the position the step starts from, minus 1.
constexpr CarouselStep kBackward[LevelScreen::kCarCount - 1] = {
    {{{1536.0f, 264.0f}, {1152.0f, 392.0f}}, 0.0f},
    {{{1536.0f, 264.0f}, {1152.0f, 392.0f}}, 0.5f},
    {{{1740.8f, 264.0f}, {1305.6f, 392.0f}}, 0.5f},
    {{{1536.0f, 264.0f}, {1152.0f, 392.0f}}, 0.5f},
};

engine::FiniteActionPtr slideTo(Vec2 target) {
  return engine::easeSineOut(engine::MoveTo::create(kSlideSeconds, target));
}

bool hit(const engine::Sprite* sprite, Vec2 point) {
  return sprite->getBoundingBox().containsPoint(point);
}

}  // namespace

bool LevelScreen::init() {
  if (!ScreenLayer::init()) return false;
  background = createSprite(false, this, "Level_bg.png", byOrientation({512, 384}, {384, 512}), 1.0f, 0);
  nextButton = createSprite(false, this, "LS_next.png", byOrientation(kNextButton[0], kNextButton[1]),
                            kButtonScale, kButtonZ);
  if (!isLandscape())
    createSprite(false, this, "LS_home_hanger.png", kHomeHangerPortrait, 1.0f, kButtonZ - 1);
  homeButton = createSprite(false, this, "LS_home.png", kHomeButton, kButtonScale, kButtonZ);
  prevButton = createSprite(false, this, "LS_next.png", kPrevButton, kButtonScale, kButtonZ);
  prevButton->setFlippedX(true);
  prevButton->setOpacity(kDimmed);

  const engine::KeyValueStore& store = engine().store();
  for (int i = 0; i < kCarCount; ++i) {
    thumb[i] = createSprite(false, this, numberedName("Car_Thumb_%d.png", i + 1),
                            byOrientation(kParking[0], kParking[1]), 1.0f, i + 1);
    thumb[i]->setFlippedX(true);
    const engine::Size size = thumb[i]->getContentSize();
    videoBadge[i] =
        createSprite(false, thumb[i], "video.png", {size.width / 2, size.height / 2}, 3.0f, i + 1);
    if (!store.getBoolForKey(carLockedKey(i))) videoBadge[i]->setVisible(false);
  }
  thumb[0]->runAction(slideTo(centreSlot()));

  if (isIphone5) {
    if (isLandscape())
      setScaleX(kLongAxisScale);
    else
      setScaleY(kLongAxisScale);
  }
  registerTouchAfter(kListenerDelay);
  scheduleUpdate();
  // The wash screen of the car in the centre comes ahead while the child
  // looks (a car chosen at once leaves little time), and home goes back to
  // the main screen.
  preloadAhead(this, ScreenId::Wash, thumbIndex + 1);
  preloadWithinReach(this, ScreenId::Main);
  return true;
}

void LevelScreen::update(float) {
  const engine::KeyValueStore& store = engine().store();
  for (int i = 0; i < kCarCount; ++i)
    if (videoBadge[i]->isVisible() && !store.getBoolForKey(carLockedKey(i))) videoBadge[i]->setVisible(false);
}

bool LevelScreen::isBusy() const {
  return background->getNumberOfRunningActions() > 0;
}

void LevelScreen::startBusyTimer() {
  background->runAction(engine::DelayTime::create(kBusySeconds));
}

void LevelScreen::stepCarousel(int direction) {
  const CarouselStep& step = direction > 0 ? kForward[thumbIndex] : kBackward[thumbIndex - 1];
  engine::Sprite* outgoing = thumb[thumbIndex];
  engine::Sprite* incoming = thumb[thumbIndex + direction];
  // A slide still under way from the previous step is dropped, so that every
  // car ends exactly at its exit point or in the centre slot.
  outgoing->stopAllActions();
  incoming->stopAllActions();
  TapSound();
  outgoing->runAction(slideTo(byOrientation(step.exit[0], step.exit[1])));
  incoming->runAction(
      engine::Sequence::create({engine::DelayTime::create(step.incomingDelay), slideTo(centreSlot())}));
  thumbIndex += direction;
  preloadAhead(this, ScreenId::Wash, thumbIndex + 1);
  if (thumbIndex == kCarCount - 1) nextButton->setOpacity(kDimmed);
  if (thumbIndex == 0) prevButton->setOpacity(kDimmed);
}

void LevelScreen::chooseFreeCar(int position) {
  bridge().showInterstitial();
  addParticle("Tool_Completion_Particle.plist", this, thumb[position]->getPosition(), 50);
  // Nothing more is handled here until the wash screen takes over.
  engine().director().getEventDispatcher().removeEventListenersForTarget(this);
  whichCar = position + 1;
  preloadAhead(this, ScreenId::Wash, whichCar);
  engine::after(this, kWashDelay, [] { changeScene(ScreenId::Wash); });
}

bool LevelScreen::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  ScreenLayer::onTouchBegan(touch, event);
  const Vec2 at = touchLocation;
  if (hit(nextButton, at) && !isBusy()) {
    startBusyTimer();
    prevButton->setOpacity(kBright);
    if (thumbIndex < kCarCount - 1) stepCarousel(+1);
  } else if (hit(prevButton, at) && !isBusy()) {
    nextButton->setOpacity(kBright);
    startBusyTimer();
    if (thumbIndex > 0) stepCarousel(-1);
  } else if (hit(homeButton, at) && !isBusy()) {
    TapSound();
    startBusyTimer();
    changeScene(ScreenId::Main);
  }

  for (int i = 0; i < kCarCount; ++i) {
    if (!hit(thumb[i], at) || isBusy()) continue;
    TapSound();
    if (!videoBadge[i]->isVisible()) {
      chooseFreeCar(i);
      break;
    }
    adreq_ItemID = i;
    bridge().showRewardedVideo();
  }
  return true;
}

void LevelScreen::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  ScreenLayer::onTouchEnded(touch, event);
  engine::log("%f, %f", touchLocation.x, touchLocation.y);
}

void LevelScreen::onKeyReleased(engine::KeyCode key, engine::Event*) {
  if (key == engine::KeyCode::Back) changeScene(ScreenId::Main);
}

}  // namespace game
