// A repair screen run through the real touch path: opening it for a car,
// finding where a finger must be for a tool to reach its mark, and playing
// each tool the way a child would.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/car/car.h"
#include "game/repair/repair_view.h"
#include "tests/game/game_fixture.h"
#include "tests/game/play_screen_probes.h"
#include "tests/game/screen_under_test.h"

namespace game::testing {

// Where each tool works, from the finger.
constexpr engine::Vec2 kHammerReach{-100.0f, 100.0f};
constexpr engine::Vec2 kBrushReach{-120.0f, 120.0f};
constexpr engine::Vec2 kTorchReach{-40.0f, 65.0f};
constexpr engine::Vec2 kAtFinger{0.0f, 0.0f};
// A stroke every 0.1 s: six frames.
constexpr int kStrokeFrames = 6;

class RepairTest : public GameTest {
 protected:
  // Runs the repair screen for the car; with settle, waits until the car has
  // driven in and the listeners are on.
  RepairView* openRepair(int carNumber = 1, bool settle = true) {
    whichCar = carNumber;
    engine().director().runWithScene(RepairView::createScene());
    repair = runningScreen<RepairView>();
    if (settle) stepSeconds(4.1f);
    return repair;
  }
  // A fresh engine in the other shape, for tables over orientations.
  void restartIn(bool landscape) {
    freshEngine();
    audio().effects.clear();
    if (landscape)
      useWindow(1024, 768);
    else
      useWindow(768, 1024);
  }

  Car* car() const { return repair->car; }
  engine::Vec2 trayPoint(int tool) const {
    return designPoint(repair, repair->toolSprite[tool]->getPosition());
  }
  // A spot far from the car, the tray and the back button.
  static engine::Vec2 emptySpot() { return {990.0f, 40.0f}; }
  // A car part's position in the screen layer's coordinates.
  engine::Vec2 inScreen(const engine::Node* part) const {
    return repair->convertToNodeSpace(part->getParent()->convertToWorldSpace(part->getPosition()));
  }

  void pick(int tool) { touchBegin(trayPoint(tool)); }
  void moves(engine::Vec2 finger, int count) {
    for (int i = 0; i < count; ++i) touchMove(finger);
  }
  // Moves at the finger while the tool is in hand and not done; gives the
  // number of moves made.
  int movesWhileInHand(engine::Vec2 finger, int limit = 2000) {
    int count = 0;
    while (repair->toolPicked && !repair->toolDone[repair->currentTool] && count < limit) {
      touchMove(finger);
      ++count;
    }
    return count;
  }
  // Steps until tyre has this stroke count.
  void pumpTo(int tyre, int strokes) {
    ASSERT_GE(secondsUntil([&] { return car()->tire[tyre]->getTag() == strokes; }, 10.0f), 0.0f);
  }

  int burstCount() const { return game::testing::burstCount(repair); }

  // The tools played to completion as a child would. Each returns with the
  // tray ready for the next tool (completion steps done, tools back).
  void playPump() {
    pick(RepairView::kPump);
    const engine::Vec2 first = fingerFor(car()->tire[0], kAtFinger);
    const engine::Vec2 second = fingerFor(car()->tire[1], kAtFinger);
    touchMove(first);
    pumpTo(0, 35);
    // Off the first tyre (a 0.2 s hop back to the finger), onto the second.
    touchMove(second);
    stepSeconds(0.25f);
    touchMove(second);
    pumpTo(1, 35);
    touchEnd(second);
    stepSeconds(0.6f);
  }
  void playHammer() {
    for (int dent : {4, 5}) {
      while (car()->scratch[dent]->getOpacity() > 253) {
        const engine::Vec2 finger = fingerFor(car()->scratch[dent], kHammerReach);
        pick(RepairView::kHammer);
        touchMove(finger);
        touchEnd(finger);
        stepSeconds(2.0f);
      }
    }
    // The last strike's completion step, and the tray sprite's last wait.
    stepSeconds(0.8f);
  }
  void playOilCan() {
    pick(RepairView::kOilCan);
    const engine::Vec2 finger = fingerFor(car()->oilTrack, kAtFinger);
    touchMove(finger);
    touchEnd(finger);
    stepSeconds(6.9f);
  }
  void playScratches(int tool, int firstScratch, engine::Vec2 reach) {
    pick(tool);
    for (int s = firstScratch; s < firstScratch + 2; ++s) {
      const engine::Vec2 finger = fingerFor(car()->scratch[s], reach);
      while (car()->scratch[s]->getOpacity() > 0 && repair->toolPicked) touchMove(finger);
    }
    // The completion step 0.5 s later takes the tool out of the hand and
    // sends it back after another 0.5 s; it is in the tray 0.5 s after that.
    stepSeconds(0.6f);
    touchEnd(emptySpot());
    stepSeconds(1.0f);
  }
  void playPolisher() {
    pick(RepairView::kPolisher);
    const engine::Vec2 finger = fingerFor(car()->carWater, kAtFinger);
    movesWhileInHand(finger);
    touchEnd(finger);
    // Its completion step, in the next frame.
    step();
  }
  // All six in tray order; in landscape waiting for the tray swap between.
  void playWholeRepair() {
    playPump();
    playHammer();
    playOilCan();
    stepSeconds(1.1f);
    playScratches(RepairView::kBrush, 0, kBrushReach);
    playScratches(RepairView::kTorch, 2, kTorchReach);
    playPolisher();
  }

  RepairView* repair = nullptr;
};

}  // namespace game::testing
