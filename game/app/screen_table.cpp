// Each screen's factory and asset list, by id.
#include "game/framework/screen_table.h"

#include "game/app/screen_assets.h"
#include "game/menus/level_screen.h"
#include "game/menus/main_screen.h"
#include "game/repair/repair_view.h"
#include "game/wash/wash_view.h"

namespace game {

const ScreenEntry& screenEntry(ScreenId screen) {
  static const ScreenEntry main{&Main_screen::createScene, &mainScreenAssets};
  static const ScreenEntry carChoice{&LevelScreen::createScene, &carChoiceAssets};
  static const ScreenEntry wash{&WashView::createScene, &washAssets};
  static const ScreenEntry repair{&RepairView::createScene, &repairAssets};
  switch (screen) {
    case ScreenId::Main:
      return main;
    case ScreenId::CarChoice:
      return carChoice;
    case ScreenId::Wash:
      return wash;
    case ScreenId::Repair:
      return repair;
  }
  return main;  // an id outside the list above: start again from the top
}

}  // namespace game
