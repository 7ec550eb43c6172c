// The screens the game moves between, by id. A screen names the one that
// follows it by id alone; the composition root (game/app/) fills in the table
// with each screen's factory and its asset list, so no screen knows another
// screen's class.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

enum class ScreenId { Main, CarChoice, Wash, Repair };

struct ScreenEntry {
  // A fresh scene holding the screen; null when the screen cannot be built.
  engine::Scene* (*createScene)();
  // Everything the screen shows or plays while it is built and played; the
  // wash and repair screens depend on the car (1..5).
  std::vector<std::string> (*assets)(int car);
};

// The table itself, defined by the composition root.
const ScreenEntry& screenEntry(ScreenId screen);

engine::Scene* createScreen(ScreenId screen);
std::vector<std::string> screenAssets(ScreenId screen, int car = 1);

}  // namespace game
