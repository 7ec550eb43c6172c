// The repair screen: the washed car drives in with two flat tyres, scratches,
// dents and an oil mark, and six repair tools mend it, three in the tray at a
// time. The tray mechanics are the play screen's; this class holds what the
// repair does differently: the car's damage, the arrows pointing at each
// tool's targets, the torch's flame, the tools' rules, the pump and its gauge,
// and the hand-over to the car choice screen.
//
// repair_view.cpp builds the screen, shows the hints and hands over;
// repair_blow_tools.cpp holds the hammer and the oil can, which leave the
// hand and work by themselves once they reach their mark;
// repair_rub_tools.cpp the brush, the torch and the polisher, rubbed over
// the car; tyre_pump.cpp the pump, its strokes and its gauge.
#pragma once

#include "game/play/play_screen.h"

namespace engine {
class Label;
}

namespace game {

class RepairView : public PlayScreen, public ScreenFactory<RepairView> {
 public:
  using PlayScreen::PlayScreen;
  enum Tool { kPump = 0, kHammer = 1, kOilCan = 2, kBrush = 3, kTorch = 4, kPolisher = 5 };
  // How the brush or the torch rubs its two scratches (repair_rub_tools.cpp).
  struct Rubbing;

  using ScreenFactory<RepairView>::create;
  using ScreenFactory<RepairView>::createScene;

  bool init() override;

  // Arrows at the tool's targets that still need it (the polisher: a hand
  // rubbing along the car); nothing for a completed tool.
  void ShowToolPickHint(int tool) override;

  // The pump (tyre_pump.cpp). One stroke on the tyre pumpTire, every 0.1 s
  // while the pump sits on it.
  void fillair();
  // Scale the gauge in or out over 0.3 s, unless it is still moving. Hiding
  // also stops every sound effect, the pump's loop among them.
  void ShowAirFillMeter();
  void HideAirFillMeter();

  // The tyre (0 or 1) the pump sits or sat on last.
  int32_t pumpTire = 0;
  engine::Sprite* meterIcon = nullptr;
  engine::Sprite* meterGauge = nullptr;
  // Child of meterGauge: the stroke count of the tyre pumped last.
  engine::Label* meterLabel = nullptr;

 protected:
  void onToolPicked(int tool) override;
  void moveTool(int tool) override;
  void applyToolRule(int tool) override;
  void releaseTool(int tool) override;
  // Also takes the tool out of the hand and sends it back, the first time.
  void markToolDone(int tool, float delay) override;
  void handOver() override;

 private:
  void prepareDamagedCar();
  void buildMeter();
  // A car-layer sprite's position in this layer's coordinates.
  engine::Vec2 inScreen(const engine::Node* carPart) const;
  void pointAt(const engine::Node* carPart, int slot);

  // repair_blow_tools.cpp
  void hammer();
  void blow(int dent);
  void strike(int dent, engine::Vec2 target);
  void oilCan();
  void pour();

  // repair_rub_tools.cpp
  void brush();
  void torch();
  void rubScratches(const Rubbing& rubbing);
  void polisher();

  // tyre_pump.cpp
  void movePump();
  void sitPumpOn(int tyre);
  void liftPumpOff();
  void popTyre();
  void releasePump();
  void stopPumping();
};

}  // namespace game
