// The audio player: background music and sound effects, each file decoded
// once and kept. A missing or bad file is logged and plays nothing.
// Without a sound device the recording player stands in: it keeps the state
// (volumes, what plays) so that game logic can be checked.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  virtual void preloadBackgroundMusic(const std::string& file) = 0;
  virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
  virtual void stopBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;
  // 0..1
  virtual void setBackgroundMusicVolume(float volume) = 0;
  virtual float getBackgroundMusicVolume() const = 0;

  virtual void preloadEffect(const std::string& file) = 0;
  // Returns an id for stopEffect; 0 when nothing plays.
  virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                              float pan = 0.0f, float gain = 1.0f) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;
  virtual float getEffectsVolume() const = 0;

  // Effects asked for whose decode has not come back yet, where decodes are
  // answered between frames (a web page's): a looping one asked to play
  // starts once it has come, a one-shot one plays nothing. Elsewhere an
  // effect is decoded when it is needed and none is ever on its way.
  virtual size_t effectsArriving() const { return 0; }
};

// Plays nothing; remembers what was asked.
class RecordingAudioEngine : public AudioEngine {
 public:
  struct Effect {
    unsigned id;
    std::string file;
    bool loop;
    bool playing;
  };

  void preloadBackgroundMusic(const std::string& file) override { preloadedMusic.push_back(file); }
  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override { musicPlaying = false; }
  bool isBackgroundMusicPlaying() const override { return musicPlaying; }
  void setBackgroundMusicVolume(float volume) override;
  float getBackgroundMusicVolume() const override { return musicVolume; }

  void preloadEffect(const std::string& file) override { preloadedEffects.push_back(file); }
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  float getEffectsVolume() const override { return effectsVolume; }

  // Effects that are still playing (looping ones until stopped; one-shots
  // count as playing until stopped too: nothing here measures time).
  std::vector<std::string> loopingEffects() const;

  std::vector<std::string> preloadedMusic;
  std::vector<std::string> preloadedEffects;
  std::vector<Effect> effects;
  std::string music;
  bool musicPlaying = false;
  bool musicLoops = false;
  float musicVolume = 1.0f;
  float effectsVolume = 1.0f;

 private:
  unsigned nextId_ = 1;
};

}  // namespace engine
