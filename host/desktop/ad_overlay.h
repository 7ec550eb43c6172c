// What the stand-in for the ad services puts on screen, over every scene (it
// is the director's notification node, so scene changes leave it alone): a
// labelled banner strip along the bottom, and one full-screen panel at a time,
// either an ad the player closes once its close button has come up, or a
// rewarded video counting down. While a panel shows, the game gets no touches
// and no keys; a touch on the banner strip does not reach the game either.
// Times are game time (the overlay's per-frame update).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/math.h"
#include "engine/input/event_listener.h"
#include "engine/scene/node.h"

namespace engine {
class Label;
class LayerColor;
}  // namespace engine

namespace desktop {

class AdOverlay : public engine::Node {
 public:
  static AdOverlay* create() { return engine::createNode<AdOverlay>(); }
  bool init() override;

  // The strip covers heightFraction of the design height at the bottom. Its
  // close button takes it away and calls onClosed.
  void showBanner(float heightFraction, std::function<void()> onClosed);
  bool isBannerShowing() const;
  // The banner's close button centre in design coordinates, while it shows.
  std::optional<engine::Vec2> bannerCloseButtonCentre() const;

  // A panel whose close button comes up after closableAfter seconds; closing
  // it (the button, or the back key once the button is up) calls onClosed.
  void showClosablePanel(const std::string& title, float closableAfter, std::function<void()> onClosed);
  // A panel that counts down whole seconds, then closes itself and calls onFinished.
  void showCountdownPanel(const std::string& title, int seconds, std::function<void()> onFinished);
  // A panel asked for while another shows waits for it to close.
  bool isPanelShowing() const { return panel_ != nullptr; }
  const std::string& panelTitle() const { return current_.title; }
  // The close button's centre in design coordinates, once it can be pressed.
  std::optional<engine::Vec2> closeButtonCentre() const;

  void update(float dt) override;

 private:
  struct PanelRequest {
    std::string title;
    float closableAfter = 0.0f;  // closable panels
    int countdown = 0;           // countdown panels: seconds; 0 for a closable one
    std::function<void()> whenDone;
  };

  void queuePanel(PanelRequest request);
  void openPanel();
  void closePanel();
  void refreshCountdown();
  bool onTouchBegan(engine::Touch* touch);
  void onKeyReleased(engine::KeyCode key);

  engine::LayerColor* banner_ = nullptr;
  engine::Node* bannerClose_ = nullptr;
  std::function<void()> bannerClosed_;

  engine::LayerColor* panel_ = nullptr;
  engine::Label* panelMessage_ = nullptr;
  engine::Node* panelClose_ = nullptr;
  PanelRequest current_;
  float panelElapsed_ = 0.0f;
  std::deque<PanelRequest> waiting_;
  std::shared_ptr<engine::EventListenerKeyboard> keys_;
};

}  // namespace desktop
