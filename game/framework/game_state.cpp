#include "game/framework/game_state.h"

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/storage/key_value_store.h"
#include "game/framework/game_engine.h"
#include "game/framework/numbered_name.h"

int32_t whichCar = 1;
int32_t sound = 1;
bool isIphone5 = false;
int32_t adreq_ItemID = 0;

namespace game {

std::string carLockedKey(int position) {
  return numberedName(kKeyCarLockedFormat, position);
}

bool isUsableAdScaleRatio(float ratio) {
  return std::isfinite(ratio) && ratio > 0.0f && ratio <= 1.0f;
}

float storedAdScaleRatio() {
  const float ratio = gameEngine().store().getFloatForKey(kKeyAdScaleRatio);
  return isUsableAdScaleRatio(ratio) ? ratio : 1.0f;
}

}  // namespace game
