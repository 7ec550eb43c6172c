// What the play-screen tests look at and wait for, whichever screen they
// drive: where a finger goes for a tool to reach a target, the sounds that
// were played, the completion bursts on screen, and waiting frame by frame.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/audio_engine.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/framework/game_hosting.h"
#include "game/play/play_screen.h"
#include "tests/game/game_fixture.h"

namespace game::testing {

// A point of a node's space in design coordinates, where a finger goes.
inline engine::Vec2 designPoint(const engine::Node* space, engine::Vec2 local) {
  return space->convertToWorldSpace(local);
}

// The finger for which a tool working `reach` away from it hits the centre of
// the target's box.
inline engine::Vec2 fingerFor(const engine::Sprite* target, engine::Vec2 reach) {
  const engine::Rect box = target->getBoundingBox();
  return designPoint(target->getParent(), {box.midX() - reach.x, box.midY() - reach.y});
}

// Steps frame by frame until the condition holds; the seconds it took, or -1.
inline float secondsUntil(const std::function<bool()>& condition, float limit) {
  for (int frame = 0; frame <= int(limit * 60.0f); ++frame) {
    if (condition()) return float(frame) / 60.0f;
    gameEngine().director().mainLoop(kFrame);
  }
  return -1.0f;
}

inline const engine::RecordingAudioEngine& recordedAudio() {
  return static_cast<const engine::RecordingAudioEngine&>(gameEngine().audio());
}

inline int timesPlayed(const std::string& file) {
  int count = 0;
  for (const auto& e : recordedAudio().effects)
    if (e.file == file) ++count;
  return count;
}

inline bool looping(const std::string& file) {
  for (const auto& name : recordedAudio().loopingEffects())
    if (name == file) return true;
  return false;
}

// Children of the screen at the completion bursts' z-order.
inline int burstCount(const PlayScreen* screen) {
  int count = 0;
  for (const engine::Node* child : screen->getChildren())
    if (child->getLocalZOrder() == PlayScreen::kBurstZ) ++count;
  return count;
}

}  // namespace game::testing
