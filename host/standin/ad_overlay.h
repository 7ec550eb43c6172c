// What the stand-in for the Java side puts on screen, over every scene (it is
// the director's notification node, so scene changes leave it alone): a
// labelled banner strip along the bottom; one full-screen panel at a time,
// either an ad the player closes once its close button has come up, a
// rewarded video counting down, or an alert with its one button; the sign
// that a picture was taken; and the grown-up gate over everything. While a
// panel shows, the game gets no new touches and no keys; a touch on the
// banner strip does not reach the game either. Each finger stays with what it
// began on: one already down on the game stays the game's, and one that began
// here stays here after the panel or banner has gone. Nothing takes a tap before it has
// been on screen kTouchGuard seconds: a tap a child aimed at the game still
// reaches the game. Times are game time (the overlay's per-frame update).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/base/math.h"
#include "engine/input/event_listener.h"
#include "engine/scene/node.h"

namespace engine {
class Label;
class LayerColor;
}  // namespace engine

namespace host::standin {

class GrownUpGate;
class SnapshotSign;

class AdOverlay : public engine::Node {
 public:
  static constexpr float kTouchGuard = 0.5f;
  // The close button's side at least: 20 mm on a 10-inch 4:3 tablet (128 points an inch).
  static constexpr float kCloseTarget = 110.0f;

  static AdOverlay* create(engine::Engine& engine) { return engine::createNode<AdOverlay>(engine); }
  using engine::Node::Node;
  bool init() override;

  // The strip covers heightFraction of the design height at the bottom. Its
  // close button takes it away and calls onClosed.
  void showBanner(float heightFraction, std::function<void()> onClosed);
  bool isBannerShowing() const;
  // The banner's close button centre in design coordinates, while it shows.
  std::optional<engine::Vec2> bannerCloseButtonCentre() const;

  // A panel whose close button comes up after closableAfter seconds (never
  // before kTouchGuard); closing it (the button, or the back key once the
  // button is up) calls onClosed.
  void showClosablePanel(const std::string& title, float closableAfter, std::function<void()> onClosed);
  // A panel that counts down whole seconds, then closes itself and calls
  // onFinished. Its close button (up after kTouchGuard; the back key does not
  // close it) ends it early, and then onFinished is not called.
  void showCountdownPanel(const std::string& title, int seconds, std::function<void()> onFinished);
  // The alert box: the title and message exactly as given, and one button
  // (OK; the back key too, once it is up) that closes it.
  void showAlert(const std::string& title, const std::string& message);
  // A panel asked for while another shows waits for it to close.
  bool isPanelShowing() const { return panel_ != nullptr; }
  const std::string& panelTitle() const { return current_.title; }
  // The words under the title.
  std::string panelMessage() const;
  // A countdown panel shows.
  bool isCountingDown() const { return panel_ && current_.countdown > 0; }
  // The close button's centre in design coordinates, once it can be pressed.
  std::optional<engine::Vec2> closeButtonCentre() const;
  // The close button's area in design coordinates, while the panel shows.
  std::optional<engine::Rect> closeButtonArea() const;

  // The grown-up gate with the question; onPassed runs only if a grown-up
  // answers its task. Asked while a gate shows, nothing happens.
  void askGrownUp(const std::string& question, std::function<void()> onPassed);
  GrownUpGate* gate() const { return gate_; }
  // The gates' tasks come from dice seeded from the system at start; a seed
  // makes the coming ones the same every run.
  void seedGates(unsigned seed) { dice_.seed(seed); }

  // The flash and the flying picture of a picture just taken (file at
  // path); then, once they are over, runs.
  void showSnapshotTaken(const std::string& path, std::function<void()> then);
  SnapshotSign* snapshotSign() const { return sign_; }

  void update(float dt) override;

 private:
  struct PanelRequest {
    std::string title;
    float closableAfter = 0.0f;  // closable panels
    int countdown = 0;           // countdown panels: seconds; 0 for a closable one
    std::function<void()> whenDone;
    std::string message;  // an alert's; ad panels show their state instead
    std::string button;
  };

  void queuePanel(PanelRequest request);
  void openPanel();
  // finished: the panel's callback runs.
  void closePanel(bool finished);
  void refreshCountdown();
  bool onTouchBegan(engine::Touch* touch);
  void onKeyReleased(engine::KeyCode key);

  engine::LayerColor* banner_ = nullptr;
  engine::Node* bannerClose_ = nullptr;
  std::function<void()> bannerClosed_;
  float bannerShownFor_ = 0.0f;

  engine::LayerColor* panel_ = nullptr;
  engine::Label* panelMessage_ = nullptr;
  engine::Node* panelClose_ = nullptr;
  PanelRequest current_;
  float panelElapsed_ = 0.0f;
  std::deque<PanelRequest> waiting_;
  std::shared_ptr<engine::EventListenerKeyboard> keys_;

  GrownUpGate* gate_ = nullptr;   // a child while it shows
  SnapshotSign* sign_ = nullptr;  // the same
  std::mt19937 dice_{std::random_device{}()};
};

}  // namespace host::standin
