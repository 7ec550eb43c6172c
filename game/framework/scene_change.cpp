#include "game/framework/scene_change.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "game/framework/game_state.h"
#include "game/framework/preloader.h"

namespace game {
namespace {
void applyStoredScale(engine::Scene* scene) {
  scene->setScaleY(storedAdScaleRatio());
}
}  // namespace

void changeScene(engine::Scene* next) {
  if (!next) return;
  engine::Director::getInstance().replaceScene(next);
  applyStoredScale(next);
}

void changeSceneMovingInFromLeft(engine::Scene* next, float seconds) {
  if (!next) return;
  engine::Director::getInstance().replaceScene(engine::TransitionMoveInL::create(seconds, next));
  applyStoredScale(next);
}

void changeScene(ScreenId next) {
  keepScreenFiles(next, whichCar);
  changeScene(createScreen(next));
}

void changeSceneMovingInFromLeft(ScreenId next, float seconds) {
  keepScreenFiles(next, whichCar);
  changeSceneMovingInFromLeft(createScreen(next), seconds);
}

}  // namespace game
