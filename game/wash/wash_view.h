// The wash screen: the dirty car drives in and six wash tools wash it, three
// in the tray at a time. The tray mechanics are the play screen's; this class
// holds what the wash does differently: the tyres turning on the way in, the
// shower's anchor, the bubble count, the rubbing hint, the looping sounds
// stopped on the way back, the tools' rules and the hand-over to the repair
// screen.
//
// wash_view.cpp builds the screen and hands over; wash_drag_tools.cpp holds
// the rules of the four tools dragged over the car; wash_automatic_tools.cpp
// the two that work by themselves once picked up.
#pragma once

#include "game/play/play_screen.h"

namespace game {

class WashView : public PlayScreen, public ScreenFactory<WashView> {
 public:
  using PlayScreen::PlayScreen;
  // Tool indexes. The shower, soap, dryer and polisher are dragged over the
  // car; the scrubber and the rinse do their job by themselves.
  enum Tool { kShower = 0, kSoap = 1, kScrubber = 2, kRinse = 3, kDryer = 4, kPolisher = 5 };
  // Where the completion burst of the shower, soap and scrubber shows.
  static constexpr engine::Vec2 kBurstPlace{503.02f, 224.26f};

  using ScreenFactory<WashView>::create;
  using ScreenFactory<WashView>::createScene;

  bool init() override;

  // Half a second after a drag tool is picked up, a hand rubs twice along
  // the car; nothing for a completed tool or the automatic ones.
  void ShowToolPickHint(int tool) override;
  // Also stops the looping sound of the shower, rinse and dryer at delay.
  void ToolBackToPos(float delay) override;

  // How many of the car's bubbles the layout placed: the run of placed
  // bubbles at the start of the array.
  int32_t usedBubbleCount = 0;

 protected:
  void onToolPicked(int tool) override;
  void applyToolRule(int tool) override;
  void releaseTool(int tool) override;
  void handOver() override;

 private:
  void countPlacedBubbles();

  // Pick-up effects (wash_drag_tools.cpp, wash_automatic_tools.cpp).
  void startShowerSpray();
  void startDryerAir();
  void runScrubber();
  void runRinse();

  // The drag tools' rules, one counted move each (wash_drag_tools.cpp).
  void shower();
  void soap();
  void dryer();
  void polisher();
  // The rubbing sound, at most once per 0.63 s.
  void rub();
};

}  // namespace game
