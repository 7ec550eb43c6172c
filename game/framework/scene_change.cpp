/*
 * Replaces the running scene with one already built or with a screen named by id. The id forms
 * wait in whenArrived() for the screen's files, then tell the preloader what to keep, build the
 * screen and pass it to the scene forms, which add the stored scale.
 */
#include "game/framework/scene_change.h"

#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "game/framework/arriving_files.h"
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
  next->engine().director().replaceScene(next);
  applyStoredScale(next);
}

void changeSceneMovingInFromLeft(engine::Scene* next, float seconds) {
  if (!next) return;
  engine::Director& director = next->engine().director();
  director.replaceScene(engine::TransitionMoveInL::create(next->engine(), seconds, next));
  // Scales the new scene, not the transition wrapped round it, so the scale outlasts the
  // transition.
  applyStoredScale(next);
}

namespace {
// A screen is built once its files are all there: until then the one showing stays.
constexpr const char* kNextScreenKey = "next screen";
}  // namespace

void changeScene(ScreenId next) {
  whenArrived(
      kNextScreenKey, screenAssets(next, whichCar),
      [next] {
        // Comes before the scene is replaced, since pictures not wanted by then may be given back.
        keepScreenFiles(next, whichCar);
        changeScene(createScreen(next));
      },
      true);
}

void changeSceneMovingInFromLeft(ScreenId next, float seconds) {
  whenArrived(
      kNextScreenKey, screenAssets(next, whichCar),
      [next, seconds] {
        keepScreenFiles(next, whichCar);
        changeSceneMovingInFromLeft(createScreen(next), seconds);
      },
      true);
}

}  // namespace game
