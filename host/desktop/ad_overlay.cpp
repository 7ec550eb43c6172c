/*
 * Builds the banner and the panels as small node trees and drives them from touches, the back key
 * and the frame time. Panel requests pass through one queue: queuePanel adds to waiting_,
 * openPanel takes the front one into current_ and builds its nodes, and closePanel removes them,
 * opens the next and calls the finished one's callback. The pointers to the banner and panel nodes
 * double as state: null means not showing, so they are cleared whenever the nodes are removed.
 */
#include "host/desktop/ad_overlay.h"

#include <cmath>

#include "engine/scene/director.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"

namespace desktop {
namespace {

using engine::Color4B;
using engine::Size;
using engine::Vec2;

constexpr const char* kFont = "DejaVu Sans";
constexpr Color4B kBannerColour{250, 220, 90, 255};
constexpr Color4B kDimColour{0, 0, 0, 190};
constexpr Color4B kPanelColour{255, 255, 255, 255};
constexpr Color4B kButtonColour{220, 60, 60, 255};
constexpr Color4B kInk{30, 30, 60, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

engine::LayerColor* box(Color4B colour, Size size, Vec2 bottomLeft) {
  engine::LayerColor* layer = engine::LayerColor::create(colour);
  layer->setContentSize(size);
  layer->setPosition(bottomLeft);
  return layer;
}

engine::Label* label(const std::string& text, float fontSize, Color4B colour, Vec2 at) {
  engine::Label* l = engine::Label::createWithSystemFont(text, kFont, fontSize);
  l->setTextColor(colour);
  l->setAnchorPoint({0.5f, 0.5f});
  l->setPosition(at);
  return l;
}

// A red square with a white cross, centred on at.
engine::Node* closeButton(float side, Vec2 at) {
  engine::LayerColor* button = box(kButtonColour, {side, side}, {at.x - side / 2, at.y - side / 2});
  button->addChild(label("X", side * 0.6f, kWhite, {side / 2, side / 2}));
  return button;
}

// A null or hidden node contains nothing, so callers may pass a button that is not up. The point
// is taken into the node's own space, which makes nested buttons work; the edges count as inside.
bool contains(const engine::Node* node, Vec2 design) {
  if (!node || !node->isVisible()) return false;
  const Vec2 local = node->convertToNodeSpace(design);
  const Size size = node->getContentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

Vec2 centreOf(const engine::Node* node) {
  const Size size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace

bool AdOverlay::init() {
  auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
  auto touches = engine::EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
  dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
  keys_ = engine::EventListenerKeyboard::create();
  keys_->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { onKeyReleased(key); };
  dispatcher.addEventListenerWithSceneGraphPriority(keys_, this);
  scheduleUpdate();
  return true;
}

void AdOverlay::showBanner(float heightFraction, std::function<void()> onClosed) {
  // With a banner already up, a second call only replaces the callback; the strip keeps its
  // height.
  bannerClosed_ = std::move(onClosed);
  if (banner_) return;
  const Size design = engine::Director::getInstance().getWinSize();
  const float height = std::round(design.height * heightFraction);
  banner_ = box(kBannerColour, {design.width, height}, {0, 0});
  banner_->addChild(
      label("Banner ad (desktop stand-in)", height * 0.35f, kInk, {design.width / 2, height / 2}));
  // For a height of 100 the button is 60 wide and centred 50 from the right edge, leaving 20
  // above, below and beside it.
  const float side = height * 0.6f;
  bannerClose_ = closeButton(side, {design.width - height / 2, height / 2});
  banner_->addChild(bannerClose_);
  addChild(banner_);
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
  queuePanel({title, closableAfter, 0, std::move(onClosed)});
}

void AdOverlay::showCountdownPanel(const std::string& title, int seconds, std::function<void()> onFinished) {
  // A countdown above 0 is what marks this kind of panel; 0 is handled as a closable one.
  queuePanel({title, 0.0f, seconds, std::move(onFinished)});
}

void AdOverlay::queuePanel(PanelRequest request) {
  waiting_.push_back(std::move(request));
  if (!panel_) openPanel();
}

void AdOverlay::openPanel() {
  // Needs a waiting request: both callers make sure of one.
  current_ = std::move(waiting_.front());
  waiting_.pop_front();
  panelElapsed_ = 0.0f;
  const Size design = engine::Director::getInstance().getWinSize();
  const float w = design.width, h = design.height;
  panel_ = box(kDimColour, design, {0, 0});
  const Size card{w * 0.7f, h * 0.45f};
  panel_->addChild(box(kPanelColour, card, {(w - card.width) / 2, (h - card.height) / 2}));
  panel_->addChild(label(current_.title, 44, kInk, {w / 2, h / 2 + card.height * 0.22f}));
  panelMessage_ = label(" ", 30, kInk, {w / 2, h / 2 - card.height * 0.1f});
  panel_->addChild(panelMessage_);
  // The button's centre sits 48 in from the card's top and right edges, so a gap of 16 remains.
  const float side = 64;
  panelClose_ =
      closeButton(side, {(w + card.width) / 2 - side * 0.75f, (h + card.height) / 2 - side * 0.75f});
  // While hidden, the button takes no touch and the back key does nothing; update never shows it
  // on a countdown panel.
  panelClose_->setVisible(false);
  panel_->addChild(panelClose_);
  addChild(panel_);
  keys_->setSwallowKeys(true);
  refreshCountdown();
}

void AdOverlay::closePanel() {
  panel_->removeFromParent();
  panel_ = nullptr;
  panelMessage_ = nullptr;
  panelClose_ = nullptr;
  keys_->setSwallowKeys(false);
  // The callback is moved out before openPanel overwrites current_, and runs last, so a panel it
  // asks for queues behind those already waiting.
  std::function<void()> done = std::move(current_.whenDone);
  current_ = {};
  if (!waiting_.empty()) openPanel();
  if (done) done();
}

std::optional<Vec2> AdOverlay::closeButtonCentre() const {
  if (!panelClose_ || !panelClose_->isVisible()) return std::nullopt;
  return centreOf(panelClose_);
}

void AdOverlay::update(float dt) {
  if (!panel_) return;
  panelElapsed_ += dt;
  if (current_.countdown > 0) {
    if (panelElapsed_ >= float(current_.countdown))
      closePanel();
    else
      refreshCountdown();
    // closePanel may have cleared the panel or opened the next one, so nothing more is done this
    // frame.
    return;
  }
  if (!panelClose_->isVisible() && panelElapsed_ >= current_.closableAfter) {
    panelClose_->setVisible(true);
    refreshCountdown();
  }
}

// The panel's second line: the seconds left, or that it can be closed now.
void AdOverlay::refreshCountdown() {
  if (current_.countdown > 0) {
    // Rounded up: of 5 seconds, 4.2 elapsed leaves 0.8 and shows 1. It never shows 0, since update
    // closes the panel at 5.
    const int left = int(std::ceil(float(current_.countdown) - panelElapsed_));
    panelMessage_->setString("Reward in " + std::to_string(left) + " s");
  } else {
    // Read from the button, so update shows it before calling here.
    panelMessage_->setString(panelClose_->isVisible() ? "Tap X to close" : "Please wait...");
  }
}

bool AdOverlay::onTouchBegan(engine::Touch* touch) {
  const Vec2 at = touch->getLocation();
  if (panel_) {
    if (contains(panelClose_, at)) closePanel();
    return true;  // nothing under a panel is touched
  }
  if (!contains(banner_, at)) return false;
  if (contains(bannerClose_, at)) {
    // Removed and cleared before the callback, so isBannerShowing is already false inside it.
    banner_->removeFromParent();
    banner_ = nullptr;
    bannerClose_ = nullptr;
    if (bannerClosed_) bannerClosed_();
  }
  return true;
}

void AdOverlay::onKeyReleased(engine::KeyCode key) {
  if (key == engine::KeyCode::Back && panel_ && panelClose_->isVisible()) closePanel();
}

}  // namespace desktop
