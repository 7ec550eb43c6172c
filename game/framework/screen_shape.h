// The screen's shape, decided in one place: wider than tall is landscape (a
// square counts as portrait), and the centre of the design area.
#pragma once

#include "engine/base/math.h"

namespace game {

bool isLandscape(engine::Size size);
// The design size's shape.
bool isLandscape();
// The middle of the design area: (512, 384) in landscape, (384, 512) in portrait.
engine::Vec2 screenCentre();

}  // namespace game
