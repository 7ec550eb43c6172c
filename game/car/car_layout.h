// Where each car model puts its layers: one row of fixed data per car
// number, applied once as the last placing step of the car layer.
//
// The rows are written for landscape. Every car is drawn about the screen
// centre, so in portrait the whole row (body and parts alike) moves with the
// centre, from (512, 384) to (384, 512), and the parts stay on the body.
#pragma once

#include <optional>
#include <span>

#include "engine/base/math.h"

namespace game {

class Car;

// The y of the body, dirt, wet look and running water, and of the shine;
// their x is always the screen centre.
struct CarBodyRow {
  float bodyY;
  float shineY;
};

struct CarLayout {
  int carNumber;
  // The y of the whole car layer on the wash and repair screens.
  float layerY;
  // Car 2 has none: its body layers keep their construction position.
  std::optional<CarBodyRow> body;
  engine::Vec2 tire[2];
  engine::Vec2 oilTrack;
  engine::Vec2 oilSpot;
  engine::Vec2 scratch[6];
  // The foot of each rinse spray (the sprays are anchored at bottom centre).
  engine::Vec2 foam[4];
  // Bubbles 0 to n - 1; the rest stay parked.
  std::span<const engine::Vec2> bubbles;
};

// The row of a car number, or null outside 1 to 5.
const CarLayout* carLayoutFor(int carNumber);

// A landscape position of the car layer, moved to the current orientation.
engine::Vec2 carPlace(engine::Vec2 landscape);

// Sets the position of every sprite the row lists; no row, no change.
void applyCarLayout(Car& car, int carNumber);

}  // namespace game
