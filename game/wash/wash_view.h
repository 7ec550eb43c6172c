// Placeholder until this screen is built: an empty screen layer.
#pragma once

#include "game/framework/screen_layer.h"

namespace game {

class WashView : public ScreenLayer, public ScreenFactory<WashView> {};

}  // namespace game
