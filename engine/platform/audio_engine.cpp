/*
 * Turns playback calls into plain state instead of sound: music is a single slot that each play
 * overwrites, while effects are appended to a list and later found by id.
 */
#include "engine/platform/audio_engine.h"

#include <algorithm>

namespace engine {
namespace {
float clampVolume(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  music = file;
  musicLoops = loop;
  musicPlaying = true;
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
  musicVolume = clampVolume(volume);
}
void RecordingAudioEngine::setEffectsVolume(float volume) {
  effectsVolume = clampVolume(volume);
}

unsigned RecordingAudioEngine::playEffect(const std::string& file, bool loop, float, float, float) {
  const unsigned id = nextId_++;
  effects.push_back({id, file, loop, true});
  return id;
}

// Ids start at 1, so 0 or an unknown id matches nothing. A stopped entry stays in the list with
// its playing flag cleared.
void RecordingAudioEngine::stopEffect(unsigned id) {
  for (Effect& e : effects)
    if (e.id == id) e.playing = false;
}

void RecordingAudioEngine::stopAllEffects() {
  for (Effect& e : effects) e.playing = false;
}

std::vector<std::string> RecordingAudioEngine::loopingEffects() const {
  std::vector<std::string> names;
  for (const Effect& e : effects)
    if (e.playing && e.loop) names.push_back(e.file);
  return names;
}

}  // namespace engine
