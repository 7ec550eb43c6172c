/*
 * Holds the globals the screens share and reads the stored ad scale, checking it before use. The
 * start values are set both at the definitions and in giveGlobalsTheirStartValues(), so a new
 * global needs both.
 */
#include "game/framework/game_state.h"

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/storage/key_value_store.h"
#include "game/framework/game_hosting.h"
#include "game/framework/numbered_name.h"

namespace {
constexpr int32_t kFirstCar = 1;
constexpr int32_t kMusicOn = 1;
}  // namespace

int32_t whichCar = kFirstCar;
int32_t sound = kMusicOn;
bool isIphone5 = false;
int32_t adreq_ItemID = 0;

namespace game {

void giveGlobalsTheirStartValues() {
  whichCar = kFirstCar;
  sound = kMusicOn;
  isIphone5 = false;
  adreq_ItemID = 0;
}

std::string carLockedKey(int position) {
  return numberedName(kKeyCarLockedFormat, position);
}

bool isUsableAdScaleRatio(float ratio) {
  // NaN and infinity fail isfinite; 0 and 1.5 are refused by the range, while 0.85 passes.
  return std::isfinite(ratio) && ratio > 0.0f && ratio <= 1.0f;
}

float storedAdScaleRatio() {
  const float ratio = gameEngine().store().getFloatForKey(kKeyAdScaleRatio);
  return isUsableAdScaleRatio(ratio) ? ratio : 1.0f;
}

}  // namespace game
