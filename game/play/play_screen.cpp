/*
 * Drives a screen where tools are dragged from a tray onto a car: touches pick, move and release
 * one tool at a time, and finished tools are counted until the finale hands over to the next
 * screen. Each tool has two sprites, one for the tray and one for the finger, and the tray
 * sprite's visibility doubles as the lock against a second pick. A derived screen's rule may end a
 * drag early by clearing toolPicked, so the touch handlers test that flag at each event.
 * Completion runs apart from the touches, in a delayed step that may fire more than once for the
 * same tool.
 */
#include "game/play/play_screen.h"

#include "engine/actions/after.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/node_actions.h"
#include "engine/base/log.h"
#include "engine/platform/audio_engine.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "game/car/car.h"
#include "game/car/car_layout.h"
#include "game/framework/effects.h"
#include "game/framework/game_state.h"
#include "game/framework/hint_helper.h"
#include "game/framework/numbered_name.h"
#include "game/framework/particle_helpers.h"
#include "game/framework/scene_change.h"
#include "game/framework/screen_shape.h"
#include "game/framework/sounds.h"
#include "game/framework/sprite_helpers.h"

namespace game {
namespace {

// Entries 0 to 2 are the first tray, 3 to 5 the second. The second tray takes only its x from here
// when it is built, and its y when the trays swap.
constexpr std::array<engine::Vec2, PlayScreen::kToolCount> kTrayPlaces{{
    {325.31f, 668.53f},
    {523.98f, 679.51f},
    {723.65f, 688.5f},
    {322.31f, 681.51f},
    {534.96f, 674.52f},
    {743.62f, 673.52f},
}};
constexpr engine::Vec2 kPadPlaces[PlayScreen::kTrayCount] = {
    {332.3f, 676.52f}, {531.97f, 676.52f}, {743.62f, 676.52f}};
constexpr engine::Vec2 kBackButtonPlace{70.0f, 698.0f};
// In portrait (256 points narrower) the tray's right-hand tools would stand
// off the screen: the whole tray moves left, centred in the room right of the
// back button, so all six tools are on the screen and within reach.
constexpr float kPortraitTrayShift = -90.5f;
constexpr float kBackButtonScale = 0.7f;
constexpr float kNarrowing = 0.85f;
constexpr float kCarStartY = -150.0f;
// The car starts one and a half screen widths to the left.
constexpr float kCarStartWidths = 1.5f;
constexpr float kHornDelay = 3.0f;
constexpr float kListenerDelay = 0.5f;
constexpr float kFlyBackSeconds = 0.5f;
constexpr float kSwapSeconds = 1.0f;
constexpr float kSwapRise = 600.0f;
constexpr int kHintZ = 5;
constexpr int kBackButtonZ = 1;
constexpr uint8_t kFinaleNotStarted = 255;
constexpr uint8_t kFinaleStarted = 254;

}  // namespace

bool PlayScreen::initPlayScreen(const Setup& setup) {
  if (!ScreenLayer::init()) return false;
  // Only the longer screen axis is squeezed: x in landscape, y in portrait.
  if (isIphone5) {
    if (isLandscape())
      setScaleX(kNarrowing);
    else
      setScaleY(kNarrowing);
  }
  // The shift works on this screen's own copy and must come before buildTray reads it. In portrait
  // the last tool's x becomes 743.62 - 90.5 = 653.12.
  toolPositions = kTrayPlaces;
  if (!isLandscape())
    for (engine::Vec2& place : toolPositions) place.x += kPortraitTrayShift;
  logCounter = 0;

  background = createSprite(false, this, "Wash_bg.png", screenCentre(), 1.0f, 0);
  backButton = createSprite(false, this, "LS_next.png", kBackButtonPlace, kBackButtonScale, kBackButtonZ);
  backButton->setFlippedX(true);

  buildCar(setup);
  buildTray(setup);

  hint = HintHelper::create(engine());
  addChild(hint, kHintZ);
  registerTouchAfter(kListenerDelay);
  return true;
}

void PlayScreen::buildCar(const Setup& setup) {
  car = Car::create(engine());
  addChild(car, 0);
  const float travel = kCarStartWidths * engine().director().getWinSize().width;
  car->setPositionY(kCarStartY);
  // The move adds back exactly what is subtracted here, so the car stops at x 0 whatever the
  // window width. A width of 1024 gives a start at -1536.
  car->setPositionX(-travel);
  car->runAction(engine::EaseAction::create(setup.carArrivalEase,
                                            engine::MoveBy::create(setup.carArrivalSeconds, {travel, 0.0f})));
  // This delay does not follow setup.carArrivalSeconds: with an arrival of 4 s the horn sounds
  // while the car is still rolling.
  playSoundAfterDelay(this, "car horn.mp3", kHornDelay);
  // Other car numbers keep the start height.
  if (const CarLayout* row = carLayoutFor(whichCar)) car->setPositionY(row->layerY);
}

void PlayScreen::buildTray(const Setup& setup) {
  for (int i = 0; i < kTrayCount; ++i)
    trayPad[i] =
        createSprite(false, this, "Wash_Btn_up_1.png",
                     kPadPlaces[i] + engine::Vec2{isLandscape() ? 0.0f : kPortraitTrayShift, 0.0f}, 1.0f, 0);
  for (int i = 0; i < kToolCount; ++i) {
    toolSprite[i] =
        createSprite(false, this, numberedName(setup.trayPicture, i + 1), toolPositions[i], 1.0f, 0);
    toolUseSprite[i] = createSprite(false, this, numberedName(setup.inUsePicture, i + 1), kParked, 1.0f, 0);
    toolUseSprite[i]->setLocalZOrder(kInUseZ);
    // The x is already the final one, so the swap brings these tools straight down. They stay
    // visible while waiting, which canPickTool relies on because it checks all six.
    if (i >= kTrayCount) toolSprite[i]->setPosition(toolPositions[i].x, kWaitingTrayY);
  }
}

bool PlayScreen::canPickTool() const {
  for (const engine::Sprite* tool : toolSprite)
    if (!tool->isVisible()) return false;
  return true;
}

// Acts on currentTool and reads the tray position at once, not when the flight starts. Actions
// already on the in-use sprite keep running, so delay must outlast them: the hammer's 0.2 + 0.5 +
// 0.5 = 1.2 s of movement fits its delay of 1.5 s, and its tray sprite shows again at 2.0 s.
void PlayScreen::ToolBackToPos(float delay) {
  HideHint();
  engine::Sprite* inUse = toolUseSprite[currentTool];
  engine::Sprite* tray = toolSprite[currentTool];
  inUse->runAction(engine::Sequence::create({
      engine::DelayTime::create(delay),
      engine::easeSineOut(engine::MoveTo::create(kFlyBackSeconds, tray->getPosition())),
      engine::Place::create(kParked),
  }));
  tray->runAction(
      engine::Sequence::create({engine::DelayTime::create(delay + kFlyBackSeconds), engine::Show::create()}));
}

// A rule may call this on several moves before the first delay runs out, and each call schedules
// its own step. Whatever completeTool reaches must therefore bear being repeated.
void PlayScreen::setToolCompleted(int tool, float delay) {
  engine::after(this, delay, [this, tool, delay] { completeTool(tool, delay); });
}

// The delay is unused here; an override can use it to time the tool's flight back.
void PlayScreen::markToolDone(int tool, float) {
  toolDone[tool] = true;
}

void PlayScreen::completeTool(int tool, float delay) {
  markToolDone(tool, delay);
  if (!logCompletedRun(0, kTrayCount - 1)) return;
  // The second tray waits above the screen only in landscape. The flag keeps
  // the swap to once even when two completion steps come before it has
  // moved the second tray down (its back-in ease first lifts it higher).
  if (!traysSwapped_ && toolSprite[kTrayCount]->getPositionY() > engine().director().getWinSize().height)
    swapTrays();
  // Reached only with the first three done. If tools 3 to 5 were finished first, as portrait
  // allows, the last tool of the first tray passes both checks in one step.
  if (!logCompletedRun(0, kToolCount - 1)) return;
  if (background->getOpacity() == kFinaleNotStarted) startFinale();
}

// Stops at the first unfinished tool: with 0 and 2 done but not 1, it logs only 0 and returns
// false.
bool PlayScreen::logCompletedRun(int first, int last) const {
  for (int i = first; i <= last; ++i) {
    if (!toolDone[i]) return false;
    engine::log("Tool Completed %d ", i);
  }
  return true;
}

void PlayScreen::swapTrays() {
  traysSwapped_ = true;
  auto swing = [](engine::FiniteActionPtr move) {
    return engine::easeSineOut(engine::easeBackIn(std::move(move)));
  };
  // These move by an offset, from wherever each tool stands: 668.53 rises to 1268.53. The second
  // tray moves to absolute places instead.
  for (int i = 0; i < kTrayCount; ++i)
    toolSprite[i]->runAction(swing(engine::MoveBy::create(kSwapSeconds, {0.0f, kSwapRise})));
  for (int i = kTrayCount; i < kToolCount; ++i)
    toolSprite[i]->runAction(swing(engine::MoveTo::create(kSwapSeconds, toolPositions[i])));
}

void PlayScreen::startFinale() {
  // Marked before the sequence starts, so a repeated completion step cannot start a second finale.
  // The hand-over comes 2.0 + 3.5 = 5.5 s later.
  background->setOpacity(kFinaleStarted);
  runAction(engine::Sequence::create({
      engine::DelayTime::create(kFinaleBurstDelay),
      engine::CallFunc::create([this] { showFinaleBurst(); }),
      engine::DelayTime::create(kFinaleHandOverDelay),
      engine::CallFunc::create([this] { handOver(); }),
  }));
}

void PlayScreen::showFinaleBurst() {
  const engine::Size win = engine().director().getWinSize();
  playSoundOnce("nice.mp3");
  addParticle("ToolComplete3.plist", this, {win.width / 2, win.height}, 0);
  playSoundOnce("particles_sparkle_small.mp3");
}

void PlayScreen::ShowToolParticle(float delay, engine::Vec2 position) {
  car->Pain();
  // A layer that has no parent times the burst itself.
  engine::Node* timer = getParent() ? getParent() : this;
  engine::after(timer, delay, [this, position] {
    addParticle("ToolCompleted.plist", this, position, kBurstZ);
    addParticle("ToolFinish.plist", this, position, kBurstZ);
    playSoundOnce("particles_sparkle_small.mp3");
    car->Happy();
    HideHint();
  });
}

bool PlayScreen::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  // Another finger while a tool is in hand: the back button still works,
  // but nothing can be picked and touchLocation stays the hand's.
  if (toolPicked) {
    tapBackButton(locationOf(touch));
    return true;
  }
  // The base handler goes first because the lines below read touchLocation.
  ScreenLayer::onTouchBegan(touch, event);
  tapBackButton(touchLocation);
  if (canPickTool()) pickToolAt(touchLocation, touch->getID());
  return true;
}

void PlayScreen::tapBackButton(engine::Vec2 location) {
  if (!backButton->getBoundingBox().containsPoint(location)) return;
  TapSound();
  scaleInOutEffect(backButton, 0.0f, 1);
  changeScene(ScreenId::CarChoice);
}

bool PlayScreen::heldByAnotherFinger(const engine::Touch* touch) const {
  return toolPicked && touch->getID() != toolFinger_;
}

void PlayScreen::pickToolAt(engine::Vec2 location, int finger) {
  for (int i = 0; i < kToolCount; ++i) {
    engine::Sprite* tray = toolSprite[i];
    // A tool that is swapping trays or returning is skipped, not treated as a hit, so the search
    // goes on. Where boxes overlap, the lowest index wins.
    if (tray->getNumberOfRunningActions() > 0 || !tray->getBoundingBox().containsPoint(location)) continue;
    // currentTool still names the previous tool here, so the hint must go by its argument.
    ShowToolPickHint(i);
    TapSound();
    currentTool = i;
    toolPicked = true;
    toolFinger_ = finger;
    toolUseSprite[i]->setPosition(location);
    tray->setVisible(false);
    toolUseSprite[i]->setLocalZOrder(kInHandZ);
    car->Sad();
    // Runs last, when the hook can rely on the complete in-hand state.
    onToolPicked(i);
    return;
  }
}

void PlayScreen::onTouchMoved(engine::Touch* touch, engine::Event* event) {
  if (heldByAnotherFinger(touch)) return;
  ScreenLayer::onTouchMoved(touch, event);
  if (toolPicked) moveTool(currentTool);
}

void PlayScreen::moveTool(int tool) {
  toolUseSprite[tool]->setPosition(touchLocation);
  // A finished tool can still be dragged about, but its rule no longer runs.
  if (!toolDone[tool]) applyToolRule(tool);
}

void PlayScreen::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  if (heldByAnotherFinger(touch)) {
    logNumberedPosition(locationOf(touch));
    return;
  }
  ScreenLayer::onTouchEnded(touch, event);
  // False if a rule already took the tool from the hand; releasing it again would add a second
  // flight to the one under way.
  if (toolPicked) {
    toolPicked = false;
    releaseTool(currentTool);
  }
  logNumberedPosition();
}

void PlayScreen::releaseTool(int tool) {
  toolUseSprite[tool]->setLocalZOrder(kInUseZ);
  HideHint();
  ToolBackToPos(0.0f);
}

void PlayScreen::onKeyReleased(engine::KeyCode key, engine::Event*) {
  if (key == engine::KeyCode::Back) changeScene(ScreenId::CarChoice);
}

void PlayScreen::onExit() {
  for (unsigned id : loopingSounds_) engine().audio().stopEffect(id);
  loopingSounds_.clear();
  ScreenLayer::onExit();
}

// Going through world space takes in this layer's narrowing as well as the node's own position and
// scale.
engine::Vec2 PlayScreen::touchIn(const engine::Node* node) const {
  return node->convertToNodeSpace(convertToWorldSpace(touchLocation));
}

bool PlayScreen::playThrottledSound(engine::Node* timer, const std::string& file, float interval) {
  // Any action on timer counts, not just the delay started here, so a node that is busy with an
  // animation also keeps the sound silent.
  if (timer->getNumberOfRunningActions() > 0) return false;
  timer->runAction(engine::DelayTime::create(interval));
  playSoundAfterDelay(this, file, 0.0f);
  return true;
}

void PlayScreen::playLoopingSound(const std::string& file) {
  loopingSounds_.push_back(engine().audio().playEffect(file, true, 1.0f, 0.0f, 1.0f));
}

}  // namespace game
