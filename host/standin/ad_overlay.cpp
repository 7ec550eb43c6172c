/*
 * Keeps the banner, the panel queue, the gate and the picture sign as children of one node that
 * outlives scene changes. The child pointers double as the "is showing" state, so each is cleared
 * when its child goes. Panel requests pass through waiting_ into current_, and update moves the
 * clocks that bring up the close button, run the countdown and end the touch guard. Touches, the
 * back key and a finished countdown all end a panel through closePanel, which opens the next one
 * and then runs the callback.
 */
#include "host/standin/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "host/standin/grown_up_gate.h"
#include "host/standin/snapshot_sign.h"
#include "host/standin/standin_drawing.h"

namespace host::standin {
namespace {

using engine::Size;
using engine::Vec2;

constexpr engine::Color4B kBannerColour{250, 220, 90, 255};
constexpr engine::Color4B kButtonColour{220, 60, 60, 255};

// A red button with its label, centred on at.
engine::Node* closeButton(engine::Engine& engine, Size size, const std::string& text, Vec2 at) {
  // box takes a lower left corner, hence the half sizes taken off. The text is 45% of the height
  // up to 40: a button 110 high would give 49.5 and gets 40.
  engine::LayerColor* button =
      box(engine, kButtonColour, size, {at.x - size.width / 2, at.y - size.height / 2});
  button->addChild(
      label(engine, text, std::min(size.height * 0.45f, 40.0f), kWhite, {size.width / 2, size.height / 2}));
  return button;
}

// Converts two opposite corners to world space, which allows for the parents' positions and scale.
// The result fits the node only while nothing above it is rotated.
engine::Rect areaOf(const engine::Node* node) {
  const Size size = node->getContentSize();
  const Vec2 bottomLeft = node->convertToWorldSpace({0, 0});
  const Vec2 topRight = node->convertToWorldSpace({size.width, size.height});
  return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

// A null or hidden node contains nothing, so callers can pass banner_ or a close button that is
// not up yet.
bool contains(const engine::Node* node, Vec2 design) {
  return node && node->isVisible() && areaOf(node).containsPoint(design);
}

Vec2 centreOf(const engine::Node* node) {
  const engine::Rect area = areaOf(node);
  return {area.midX(), area.midY()};
}

}  // namespace

bool AdOverlay::init() {
  auto& dispatcher = engine().director().getEventDispatcher();
  auto touches = engine::EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
  dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
  // Kept as a member, unlike the touch listener, because openPanel and closePanel switch its key
  // swallowing on and off.
  keys_ = engine::EventListenerKeyboard::create();
  keys_->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { onKeyReleased(key); };
  dispatcher.addEventListenerWithSceneGraphPriority(keys_, this);
  scheduleUpdate();
  return true;
}

void AdOverlay::showBanner(float heightFraction, std::function<void()> onClosed) {
  // Replaced even when a banner is already up: the strip, its height and its clock stay as they
  // were, and only the newest callback runs on close.
  bannerClosed_ = std::move(onClosed);
  if (banner_) return;
  const Size design = engine().director().getWinSize();
  const float height = std::round(design.height * heightFraction);
  banner_ = box(engine(), kBannerColour, {design.width, height}, {0, 0});
  banner_->addChild(
      label(engine(), "Banner ad (desktop stand-in)", height * 0.35f, kInk, {design.width / 2, height / 2}));
  // For a strip 100 high the button is 60 square and centred 50 from the right edge, which leaves
  // 20 free above, below and beside it.
  const float side = height * 0.6f;
  bannerClose_ = closeButton(engine(), {side, side}, "X", {design.width - height / 2, height / 2});
  banner_->addChild(bannerClose_);
  addChild(banner_);
  bannerShownFor_ = 0.0f;
}

bool AdOverlay::isBannerShowing() const {
  return banner_ != nullptr;
}

std::optional<Vec2> AdOverlay::bannerCloseButtonCentre() const {
  if (!bannerClose_) return std::nullopt;
  return centreOf(bannerClose_);
}

void AdOverlay::showClosablePanel(const std::string& title, float closableAfter,
                                  std::function<void()> onClosed) {
  // A closableAfter of 0 becomes 0.5, while 3 stays 3. The countdown of 0 is what marks the panel
  // as closable.
  queuePanel({title, std::max(closableAfter, kTouchGuard), 0, std::move(onClosed), "", "Close"});
}

void AdOverlay::showCountdownPanel(const std::string& title, int seconds, std::function<void()> onFinished) {
  queuePanel({title, kTouchGuard, seconds, std::move(onFinished), "", "Close"});
}

void AdOverlay::showAlert(const std::string& title, const std::string& message) {
  queuePanel({title, kTouchGuard, 0, {}, message, "OK"});
}

void AdOverlay::queuePanel(PanelRequest request) {
  waiting_.push_back(std::move(request));
  // Every request goes through the queue, even when nothing shows, so openPanel can rely on a
  // waiting entry and panels come up in the order asked for.
  if (!panel_) openPanel();
}

void AdOverlay::openPanel() {
  current_ = std::move(waiting_.front());
  waiting_.pop_front();
  panelElapsed_ = 0.0f;
  const Size design = engine().director().getWinSize();
  const float w = design.width, h = design.height;
  panel_ = box(engine(), kDimColour, design, {0, 0});
  // On a design 1024 wide the card is 720; on one 700 wide it shrinks to 652, keeping 24 free on
  // each side.
  const Size card{std::min(w - 48, 720.0f), 400.0f};
  panel_->addChild(box(engine(), kPanelColour, card, {(w - card.width) / 2, (h - card.height) / 2}));
  panel_->addChild(label(engine(), current_.title, 44, kInk, {w / 2, h / 2 + 130}));
  // Wrapped within the card: an alert's words are all shown, as they are.
  panelMessage_ = label(engine(), current_.message.empty() ? " " : current_.message, 26, kInk,
                        {w / 2, h / 2 + 45}, card.width - 60);
  panel_->addChild(panelMessage_);
  // Big, and in the middle of the card's foot, far from the screen's corners.
  panelClose_ =
      closeButton(engine(), {2.2f * kCloseTarget, kCloseTarget}, current_.button, {w / 2, h / 2 - 95});
  // Hidden also means untouchable, since contains refuses hidden nodes. update shows it once
  // closableAfter has passed.
  panelClose_->setVisible(false);
  panel_->addChild(panelClose_);
  addChild(panel_);
  keys_->setSwallowKeys(true);
  // Puts the first real text in place of the single space; an alert's message is left alone.
  refreshCountdown();
}

void AdOverlay::closePanel(bool finished) {
  panel_->removeFromParent();
  panel_ = nullptr;
  panelMessage_ = nullptr;
  panelClose_ = nullptr;
  keys_->setSwallowKeys(false);
  // Taken out before current_ is reset, and before openPanel overwrites it with the next request.
  std::function<void()> done = std::move(current_.whenDone);
  const bool countdown = current_.countdown > 0;
  current_ = {};
  if (countdown && !finished) engine::log("Services stand-in: video closed before its end, no reward");
  // The next waiting panel opens before the callback runs, so a panel the callback asks for queues
  // behind it.
  if (!waiting_.empty()) openPanel();
  // A closable panel runs its callback however it closes; a countdown does so only when finished.
  // Alerts have none to run.
  if (done && (finished || !countdown)) done();
}

std::string AdOverlay::panelMessage() const {
  return panelMessage_ ? panelMessage_->getString() : "";
}

std::optional<Vec2> AdOverlay::closeButtonCentre() const {
  if (!panelClose_ || !panelClose_->isVisible()) return std::nullopt;
  return centreOf(panelClose_);
}

std::optional<engine::Rect> AdOverlay::closeButtonArea() const {
  if (!panelClose_) return std::nullopt;
  return areaOf(panelClose_);
}

void AdOverlay::askGrownUp(const std::string& question, std::function<void()> onPassed) {
  // The second question is dropped, not queued, and its onPassed never runs.
  if (gate_) {
    engine::log("Services stand-in: a grown-up gate already shows");
    return;
  }
  engine::log("Services stand-in: grown-up gate: %s", question.c_str());
  gate_ = GrownUpGate::create(engine(), question, dice_, [this, onPassed = std::move(onPassed)](bool passed) {
    // Cleared first, so onPassed can ask for another gate without being turned away as a
    // duplicate.
    gate_ = nullptr;
    if (passed && onPassed) onPassed();
  });
  // The order 100 keeps the gate above the picture sign at 50 and above panels, which are added
  // without an order.
  addChild(gate_, 100);
}

void AdOverlay::showSnapshotTaken(const std::string& path, std::function<void()> then) {
  SnapshotSign* sign = SnapshotSign::create(engine(), path, [this, then = std::move(then)] {
    sign_ = nullptr;
    if (then) then();
  });
  if (sign_) sign_->removeFromParent();  // a newer picture's sign takes its place
  sign_ = sign;
  addChild(sign_, 50);
}

void AdOverlay::update(float dt) {
  // Runs on without a banner too; showBanner sets it back to zero.
  bannerShownFor_ += dt;
  if (!panel_) return;
  panelElapsed_ += dt;
  if (!panelClose_->isVisible() && panelElapsed_ >= current_.closableAfter) {
    panelClose_->setVisible(true);
    refreshCountdown();
  }
  if (current_.countdown > 0) {
    // closePanel may leave panel_ null or already set to the next panel, so nothing after it in
    // this frame uses the old one.
    if (panelElapsed_ >= float(current_.countdown))
      closePanel(true);
    else
      refreshCountdown();
  }
}

// The panel's second line: an alert's message, the seconds left, or that it can be closed now.
void AdOverlay::refreshCountdown() {
  if (!current_.message.empty()) return;
  if (current_.countdown > 0) {
    // Rounded up: with 5 seconds asked for, 0.1 elapsed still reads 5 and 4.2 elapsed reads 1. At
    // 5 elapsed update closes the panel, so a 0 does not stay on screen.
    const int left = int(std::ceil(float(current_.countdown) - panelElapsed_));
    panelMessage_->setString("Reward in " + std::to_string(left) + " s");
  } else {
    panelMessage_->setString(panelClose_->isVisible() ? "Tap Close to go back" : "Please wait...");
  }
}

bool AdOverlay::onTouchBegan(engine::Touch* touch) {
  const Vec2 at = touch->getLocation();
  if (panel_) {
    // Returning false lets the touch go on to the game. This comes before the banner check, so a
    // fresh panel lets taps on the strip through as well.
    if (panelElapsed_ < kTouchGuard) return false;
    if (contains(panelClose_, at)) closePanel(false);
    return true;  // nothing under a panel is touched
  }
  if (!contains(banner_, at) || bannerShownFor_ < kTouchGuard) return false;
  if (contains(bannerClose_, at)) {
    banner_->removeFromParent();
    // Both pointers are cleared before the callback, so isBannerShowing already answers false
    // inside it.
    banner_ = nullptr;
    bannerClose_ = nullptr;
    if (bannerClosed_) bannerClosed_();
  }
  return true;
}

void AdOverlay::onKeyReleased(engine::KeyCode key) {
  // The back key closes an ad or an alert, never a video that is playing.
  if (key == engine::KeyCode::Back && panel_ && panelClose_->isVisible() && current_.countdown == 0)
    closePanel(false);
}

}  // namespace host::standin
