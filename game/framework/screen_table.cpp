/*
 * Forwards each call through the function pointers in the screen's table entry, keeping nothing.
 */
#include "game/framework/screen_table.h"

namespace game {

engine::Scene* createScreen(ScreenId screen) {
  return screenEntry(screen).createScene();
}

std::vector<std::string> screenAssets(ScreenId screen, int car) {
  return screenEntry(screen).assets(car);
}

}  // namespace game
