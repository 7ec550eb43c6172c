// Picture and key names with one number in them, printf-style
// ("Car_%d.png" with 3 gives "Car_3.png").
#pragma once

#include <string>

namespace game {

std::string numberedName(const char* format, int number);

}  // namespace game
