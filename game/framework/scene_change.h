// Hands over from one screen to the next: the engine replaces the running
// scene, and the new scene gets the stored "adScaleRatio" as its vertical
// scale about its top centre (room for an ad view along the bottom).
#pragma once

#include "game/framework/screen_table.h"

namespace engine {
class Scene;
}

namespace game {

void changeScene(engine::Scene* next);
// The same, with the new scene moving in from the left over the given time.
void changeSceneMovingInFromLeft(engine::Scene* next, float seconds);

// The same for the screen with that id, built from the screen table.
void changeScene(ScreenId next);
void changeSceneMovingInFromLeft(ScreenId next, float seconds);

}  // namespace game
