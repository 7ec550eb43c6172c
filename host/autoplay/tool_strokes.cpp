#include "host/autoplay/tool_strokes.h"

#include "engine/scene/sprite.h"
#include "game/car/car.h"
#include "game/wash/wash_view.h"

namespace host::autoplay {
namespace {

using engine::Vec2;

// A small to-and-fro around a spot, so every move is a new position.
Vec2 rub(Vec2 spot, int frame, float reach) {
  const float dx = float(frame % 10 - 5) * reach / 5.0f;
  const float dy = float((frame / 10) % 6 - 3) * reach / 3.0f;
  return {spot.x + dx, spot.y + dy};
}

Vec2 boxCentre(const engine::Node* sprite) {
  const engine::Rect box = sprite->getBoundingBox();
  return {box.midX(), box.midY()};
}

// A point of the car layer's space on screen.
Vec2 carPoint(const game::Car& car, Vec2 p) {
  return car.convertToWorldSpace(p);
}

// A tyre's stroke count is its tag; 31 to 40 is the right range.
bool tyreIsRight(const engine::Node* tire) {
  return tire->getTag() >= 33 && tire->getTag() <= 40;
}

}  // namespace

bool isAutomaticWashTool(int tool) {
  return tool == game::WashView::kScrubber || tool == game::WashView::kRinse;
}

std::optional<Vec2> washStroke(const game::WashView& screen, int tool, int frame) {
  const game::Car& car = *screen.car;
  switch (tool) {
    case game::WashView::kShower:  // the water lands 200 left of and 100 below the finger
      return carPoint(car, rub(boxCentre(car.carWater) + Vec2(200, 100), frame, 60));
    case game::WashView::kSoap:
      for (int j = 0; j < screen.usedBubbleCount; ++j)
        if (car.bubble[j]->getOpacity() <= 230)
          return carPoint(car, rub(car.bubble[j]->getPosition(), frame, 3));
      return carPoint(car, car.bubble[0]->getPosition());  // one more move lifts the last ones to full
    case game::WashView::kDryer: {                         // it dries 100 left of and 75 above the finger
      const Vec2 offset{100, -75};
      if (car.waterDown->getOpacity() > 0)
        return carPoint(car, rub(boxCentre(car.waterDown) + offset, frame, 30));
      if (car.carWater->getOpacity() > 0)
        return carPoint(car, rub(boxCentre(car.carWater) + offset, frame, 30));
      for (engine::Sprite* tire : car.tire) {
        const int k = tire == car.tire[0] ? 0 : 1;
        if (car.tireWater[k]->getOpacity() > 0)
          return tire->convertToWorldSpace(rub(boxCentre(car.tireWater[k]) + offset, frame, 4));
      }
      return carPoint(car, boxCentre(car.carWater));
    }
    case game::WashView::kPolisher:
      return carPoint(car, rub(boxCentre(car.carShine), frame, 60));
    default:
      return std::nullopt;
  }
}

std::optional<Vec2> repairStroke(const game::PlayScreen& screen, int tool, int frame) {
  const game::Car& car = *screen.car;
  switch (tool) {
    case 0:  // the pump sits on a tyre until it is in the right range, then moves to the other
      for (engine::Sprite* tire : car.tire)
        if (!tyreIsRight(tire)) return carPoint(car, tire->getPosition());
      return std::nullopt;
    case 1:  // the hammer's head is 100 left of and 100 above the finger
      for (int s : {4, 5})
        if (car.scratch[s]->getOpacity() >= 254)
          return carPoint(car, car.scratch[s]->getPosition() + Vec2(100, -100));
      return std::nullopt;
    case 2:
      return carPoint(car, car.oilTrack->getPosition());
    case 3:  // the brush's bristles are 120 left of and 120 above the finger
      for (int s : {0, 1})
        if (car.scratch[s]->getOpacity() > 0)
          return carPoint(car, rub(car.scratch[s]->getPosition() + Vec2(120, -120), frame, 4));
      return std::nullopt;
    case 4:  // the flame is 40 left of and 65 above the finger
      for (int s : {2, 3})
        if (car.scratch[s]->getOpacity() > 0)
          return carPoint(car, rub(car.scratch[s]->getPosition() + Vec2(40, -65), frame, 4));
      return std::nullopt;
    case 5:
      return carPoint(car, rub(boxCentre(car.carWater), frame, 60));
    default:
      return std::nullopt;
  }
}

}  // namespace host::autoplay
