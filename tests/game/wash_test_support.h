// A wash screen run through the real touch path: opening it for a car,
// finding where a finger must be for a tool to work on a layer, and playing
// each tool the way a child would.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene.h"
#include "game/car/car.h"
#include "game/wash/wash_view.h"
#include "tests/game/game_fixture.h"

namespace game::testing {

// Where each drag tool works, from the finger.
constexpr engine::Vec2 kShowerReach{-200.0f, -100.0f};
constexpr engine::Vec2 kDryerReach{-100.0f, 75.0f};
constexpr engine::Vec2 kAtFinger{0.0f, 0.0f};

class WashTest : public GameTest {
 protected:
  // The screen of the running scene, if it is a T.
  template <typename T>
  T* runningScreen() {
    engine::Scene* scene = engine().director().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
  }

  // Runs the wash screen for the car; with settle, waits until the car has
  // driven in and the listeners are on.
  WashView* openWash(int carNumber = 1, bool settle = true) {
    whichCar = carNumber;
    engine().director().runWithScene(WashView::createScene());
    wash = runningScreen<WashView>();
    if (settle) stepSeconds(3.1f);
    return wash;
  }

  // A point of a node's space in design coordinates, where a finger goes.
  static engine::Vec2 design(const engine::Node* space, engine::Vec2 local) {
    return space->convertToWorldSpace(local);
  }
  engine::Vec2 trayPoint(int tool) const { return design(wash, wash->toolSprite[tool]->getPosition()); }
  // The finger for which a tool working `reach` away from it (in the
  // target's parent's space) hits the centre of the target's box.
  static engine::Vec2 fingerFor(const engine::Sprite* target, engine::Vec2 reach) {
    const engine::Rect box = target->getBoundingBox();
    return design(target->getParent(), {box.midX() - reach.x, box.midY() - reach.y});
  }
  // A spot on the screen far from the car and the tray.
  static engine::Vec2 emptySpot() { return {40.0f, 40.0f}; }

  void pick(int tool) { touchBegin(trayPoint(tool)); }
  void moves(engine::Vec2 finger, int count) {
    for (int i = 0; i < count; ++i) touchMove(finger);
  }
  // Moves at the finger until done() holds or the tool leaves the hand;
  // gives the number of moves made.
  int movesUntil(engine::Vec2 finger, const std::function<bool()>& done, int limit = 2000) {
    int count = 0;
    while (!done() && wash->toolPicked && count < limit) {
      touchMove(finger);
      ++count;
    }
    return count;
  }

  // Seconds stepped until the condition holds (frame by frame), or -1.
  float secondsUntil(const std::function<bool()>& condition, float limit) {
    for (int frame = 0; frame <= int(limit * 60.0f); ++frame) {
      if (condition()) return float(frame) / 60.0f;
      step();
    }
    return -1.0f;
  }

  int timesPlayed(const std::string& file) {
    int count = 0;
    for (const auto& e : audio().effects)
      if (e.file == file) ++count;
    return count;
  }
  bool looping(const std::string& file) {
    for (const auto& name : audio().loopingEffects())
      if (name == file) return true;
    return false;
  }

  // Children of the screen at the completion bursts' z-order.
  int burstCount() const {
    int count = 0;
    for (const engine::Node* child : wash->getChildren())
      if (child->getLocalZOrder() == PlayScreen::kBurstZ) ++count;
    return count;
  }

  // The tools played to completion as a child would; each leaves the tray
  // ready for the next tool.
  void playShower() {
    pick(WashView::kShower);
    const engine::Vec2 finger = fingerFor(wash->car->carWater, kShowerReach);
    movesUntil(finger, [] { return false; });
    touchEnd(finger);
    stepSeconds(0.6f);
  }
  void playSoap() {
    pick(WashView::kSoap);
    for (int j = 0; j < wash->usedBubbleCount; ++j) {
      const engine::Sprite* b = wash->car->bubble[j];
      movesUntil(fingerFor(b, kAtFinger), [b] { return b->getOpacity() > 230; });
    }
    touchMove(emptySpot());
    touchEnd(emptySpot());
    stepSeconds(0.6f);
  }
  // An automatic tool: a tap, then its whole run and the way back.
  void playAutomatic(int tool, float seconds) {
    tap(trayPoint(tool));
    stepSeconds(seconds);
  }
  void playDryer() {
    pick(WashView::kDryer);
    Car* c = wash->car;
    for (engine::Sprite* layer : {c->waterDown, c->carWater, c->tireWater[0], c->tireWater[1]})
      movesUntil(fingerFor(layer, kDryerReach), [layer] { return layer->getOpacity() == 0; });
    touchEnd(emptySpot());
    stepSeconds(4.1f);
  }
  void playPolisher() {
    pick(WashView::kPolisher);
    const engine::Vec2 finger = fingerFor(wash->car->carShine, kAtFinger);
    movesUntil(finger, [] { return false; });
    touchEnd(finger);
    step();
  }

  WashView* wash = nullptr;
};

}  // namespace game::testing
