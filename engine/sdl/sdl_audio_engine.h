// Music and sound effects through SDL_mixer. Every file is decoded once and
// kept (an effect at another pitch is decoded once more, resampled). A missing
// or bad file logs one line, the first time, and plays nothing. When no sound
// device opens, everything is accepted and nothing plays.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/audio_engine.h"
#include "engine/render/decode_worker.h"
#include "engine/sdl/asynchronous_sound_decoder.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {
class FileUtils;
}  // namespace engine

namespace engine::sdl {

class SdlAudioEngine : public AudioEngine {
 public:
  SdlAudioEngine();
  ~SdlAudioEngine() override;
  SdlAudioEngine(const SdlAudioEngine&) = delete;
  SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

  // A sound device is open.
  bool isOpen() const { return open_; }
  // Sound files are found and read through files, borrowed (the engine's
  // while the backend is plugged in); null: every sound is missing. Changing
  // them first ends the background decodes that read the old ones.
  void readFrom(const FileUtils* files);

  void preloadBackgroundMusic(const std::string& file) override;
  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;
  void setBackgroundMusicVolume(float volume) override;
  float getBackgroundMusicVolume() const override { return musicVolume_; }

  // With background decoding on, the file is read and decoded on the worker
  // thread and taken in by the next call that needs it (or finds it done),
  // so a preloading frame never waits for an MP3 decoder. A call that needs
  // an effect whose decode has not started decodes it there and then.
  void preloadEffect(const std::string& file) override;
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  float getEffectsVolume() const override { return effectsVolume_; }

  // Pauses or resumes everything at once, music and effects, from any thread
  // (the mixer locks the sound device); a sound started while paused starts
  // paused.
  void setPaused(bool paused);
  // Nothing is heard: no effect or music plays unpaused.
  bool isSilent() const;

  bool isEffectPlaying(unsigned id) const;
  // Decoded sounds kept: effects (one per pitch) and music.
  size_t decodedSounds() const;
  // The samples a decoded effect plays, in the mixer's format; empty while it
  // is not decoded.
  std::vector<uint8_t> effectSamples(const std::string& file) const;
  // Off by default (tests, and where there are no threads).
  void setBackgroundDecoding(bool on) { backgroundDecoding_ = on; }
  // Every effect from now on is decoded by decoder (which outlives this) and
  // kept once it has come; see AudioEngine::effectsArriving. Null: decoded
  // here, as without one.
  void setAsynchronousDecoder(AsynchronousSoundDecoder* decoder) { asynchronousDecoder_ = decoder; }
  size_t effectsArriving() const override { return arriving_.size(); }

 private:
  struct PitchedEffect;
  struct PendingEffect;
  // A decoded effect, or why there is none.
  struct Decoded {
    Mix_Chunk* chunk = nullptr;
    std::string problem;
  };
  static Decoded decodeEffect(const FileUtils& files, const std::string& path);
  // The sound's location, or "" with a log line.
  std::string findSound(const std::string& file) const;
  // Takes in the background decodes that are done.
  void takeDecodedEffects();
  // Takes in one pending decode, decoding it here if the worker has not begun.
  Mix_Chunk* finishDecode(const std::string& file, PendingEffect& pending);
  // Stops the worker and frees what it decoded that was never taken in.
  void dropPendingDecodes();
  Mix_Chunk* effect(const std::string& file);
  Mix_Chunk* effectAtPitch(const std::string& file, float pitch);
  _Mix_Music* music(const std::string& file);
  void applyChannelVolume(int channel);
  // Hands the file to the asynchronous decoder; a file that cannot be read is
  // kept as playing nothing.
  void decodeElsewhere(const std::string& file);
  // Keeps what the asynchronous decoder answered and starts the loops that waited for it.
  void arrived(const std::string& file, const std::string& path,
               const std::optional<AsynchronousSoundDecoder::Samples>& samples, const std::string& problem);
  // Plays chunk on a free channel under id.
  unsigned playChunk(Mix_Chunk* chunk, const std::string& file, bool loop, float pan, float gain,
                     unsigned id);
  unsigned newId();

  const FileUtils* files_ = nullptr;
  bool open_ = false;
  std::atomic<bool> paused_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  unsigned nextId_ = 1;
  std::map<std::string, Mix_Chunk*> effects_;
  bool backgroundDecoding_ = false;
  std::map<std::string, std::shared_ptr<PendingEffect>> decoding_;
  // One thread: SDL_mixer's loaders share state, so no two loads run at once.
  DecodeWorker worker_{1};
  std::map<std::pair<std::string, int>, std::unique_ptr<PitchedEffect>> pitched_;
  AsynchronousSoundDecoder* asynchronousDecoder_ = nullptr;
  std::set<std::string> arriving_;
  // Loops asked to play before their effect came, by the id they were given.
  struct WaitingLoop {
    std::string file;
    float pitch, pan, gain;
  };
  std::map<unsigned, WaitingLoop> waitingLoops_;
  // The samples of the chunks the asynchronous decoder's answers became (the
  // chunks only point at them): freed after the chunks.
  std::map<std::string, std::vector<uint8_t>> arrivedSamples_;
  // Answers that come after this engine has gone are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::map<std::string, _Mix_Music*> music_;
  std::map<std::string, std::string> musicBytes_;
  // Per mixer channel: the id of the effect on it and its gain.
  std::vector<unsigned> channelIds_;
  std::vector<float> channelGains_;
};

}  // namespace engine::sdl
