// The pictures, particle files and sounds each screen uses, by name, so that
// they can be decoded before the screen is built.
#pragma once

#include <string>
#include <vector>

namespace game {

enum class ScreenId { Main, CarChoice, Wash, Repair };

// Everything the screen shows or plays while it is built and played; the wash
// and repair screens depend on the car (1..5).
std::vector<std::string> screenAssets(ScreenId screen, int car = 1);

}  // namespace game
