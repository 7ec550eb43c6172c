/*
 * Holds the plain global variables screens share, and formats the store key for a car's lock.
 */
#include "game/app/game_state.h"

#include <cstdio>

int32_t whichCar = 1;
int32_t sound = 1;
bool isIphone5 = false;
int32_t adreq_ItemID = 0;

namespace game {

std::string carLockedKey(int position) {
  char key[32];
  std::snprintf(key, sizeof key, kKeyCarLockedFormat, position);
  return key;
}

}  // namespace game
