// The pictures, particle files and sounds each screen uses, by name, so that
// they can be decoded before the screen is built. The menus take a car only to
// share the table's shape.
#pragma once

#include <string>
#include <vector>

namespace game {

std::vector<std::string> mainScreenAssets(int car);
std::vector<std::string> carChoiceAssets(int car);
std::vector<std::string> washAssets(int car);
std::vector<std::string> repairAssets(int car);

}  // namespace game
