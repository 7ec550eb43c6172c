/*
 * Passes sound requests to the engine's audio: music goes through whenArrived first, while effects
 * go straight to playEffect.
 */
#include "game/framework/sounds.h"

#include "engine/actions/after.h"
#include "engine/platform/audio_engine.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "game/framework/arriving_files.h"
#include "game/framework/game_hosting.h"

namespace game {

void playBackgroundMusic() {
  whenArrived(
      "music", {kBackgroundMusic}, [] { gameEngine().audio().playBackgroundMusic(kBackgroundMusic, true); },
      false);
}

void playSoundOnce(const std::string& file) {
  gameEngine().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void TapSound() {
  playSoundOnce("button_press.mp3");
}

void playSoundAfterDelay(engine::Node* node, const std::string& file, float delay) {
  // The lambda copies the file name, since the caller's string may be gone when the delay ends.
  engine::after(node, delay, [file] { playSoundOnce(file); });
}

}  // namespace game
