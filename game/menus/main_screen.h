// Placeholder until this screen is built: an empty screen layer.
#pragma once

#include "game/framework/screen_layer.h"

namespace game {

class Main_screen : public ScreenLayer, public ScreenFactory<Main_screen> {};

}  // namespace game
