// Placeholder until this screen is built: an empty screen layer.
#pragma once

#include "game/framework/screen_layer.h"

namespace game {

class LevelScreen : public ScreenLayer, public ScreenFactory<LevelScreen> {};

}  // namespace game
