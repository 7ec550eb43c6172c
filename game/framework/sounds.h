// Sound effects and music the screens share. Effects play whatever the music
// switch says: the switch governs the background music only.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace game {

constexpr const char* kBackgroundMusic = "BG_sound.mp3";

// The background music, looping, from the start.
void playBackgroundMusic();
// Plays the file once: no loop, pitch 1, pan 0, gain 1.
void playSoundOnce(const std::string& file);
// The button tap, "button_press.mp3".
void TapSound();
// Plays the file once after `delay` s, as one of the node's actions: if the
// node leaves the scene first, nothing plays.
void playSoundAfterDelay(engine::Node* node, const std::string& file, float delay);

}  // namespace game
