/*
 * Plays music and effects through SDL_mixer, caching what each file gave, with null for a failure.
 * An effect enters the cache by one of three routes: decoded on the spot, decoded on a worker and
 * collected by a later call, or handed to asynchronousDecoder_ and delivered to arrived. Playing
 * an effect picks a copy at the wanted pitch, takes a mixer channel and records an id there, by
 * which later calls find it. The worker's task touches only its PendingEffect, so the caches need
 * no lock.
 */
#include "engine/sdl/sdl_audio_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <mutex>
#include <system_error>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/sdl/mixer_samples.h"
#include "engine/sdl/pitch_resampler.h"

namespace engine::sdl {
namespace {

// The number of mixer channels asked for, and so of effects that can sound at once.
constexpr int kChannels = 32;
constexpr int kSampleRate = 44100;
// A sound file larger than this is not read at all.
constexpr size_t kMostSoundFileBytes = 32u << 20;

// Scales 0..1 to SDL_mixer's 0..128, so 0.5 gives 64.
int mixerVolume(float volume) {
  return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Pitches closer than a hundredth share one decoded copy.
int pitchKey(float pitch) {
  return int(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 100.0f));
}

// SDL_mixer opens its decoders and lists them on first use, in state shared by
// every load: two loads at once (an MP3 and a file of no known format, say)
// can fail or crash. Every load, on any thread, holds this lock.
std::mutex& mixerLoadLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

// Gives "" both without a file source and for an unknown name. A path that is not empty therefore
// tells callers that files_ is set.
std::string SdlAudioEngine::findSound(const std::string& file) const {
  std::string path = files_ ? files_->fullPathForFilename(file) : "";
  if (path.empty()) log("Missing sound \"%s\": playing nothing", file.c_str());
  return path;
}

// Queued decodes hold a reference to the old files, so they are dropped before the switch, while
// those files must still exist. Cached sounds stay, failures included.
void SdlAudioEngine::readFrom(const FileUtils* files) {
  if (files == files_) return;
  dropPendingDecodes();
  files_ = files;
}

// Samples owned here; the chunk only points at them.
struct SdlAudioEngine::PitchedEffect {
  std::vector<int16_t> samples;
  Mix_Chunk* chunk = nullptr;
  // Runs before samples is destroyed, so the chunk goes while its buffer still exists.
  ~PitchedEffect() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

// An effect queued for the worker. Whoever claims it first, the worker or a
// call that needs it now, decodes it and fulfils the promise.
struct SdlAudioEngine::PendingEffect {
  PendingEffect(const FileUtils& f, std::string p) : files(f), path(std::move(p)) {}
  // The exchange returns the old value, so just one caller gets true. That matters because a
  // promise can be fulfilled only once.
  bool claim() { return !claimed.exchange(true); }
  void decode() { promise.set_value(decodeEffect(files, path)); }

  const FileUtils& files;
  const std::string path;
  std::atomic<bool> claimed = false;
  std::promise<Decoded> promise;
  // Declared after promise, since members are initialised in order of declaration.
  std::future<Decoded> result = promise.get_future();
};

SdlAudioEngine::SdlAudioEngine() {
  worker_.setThreadExitHook([] { SDL_TLSCleanup(); });  // the thread's SDL error text goes with it
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("No sound: %s", SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  // Signed 16-bit stereo, the sample format effectAtPitch needs to resample. A buffer of 1024
  // frames lasts about 23 ms at 44100 Hz.
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    log("No sound device: %s", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  const int channels = Mix_AllocateChannels(kChannels);
  // An id of 0 marks a channel that holds no effect.
  channelIds_.assign(size_t(channels), 0);
  channelGains_.assign(size_t(channels), 1.0f);
}

SdlAudioEngine::~SdlAudioEngine() {
  // The worker decodes through SDL_mixer, so it has to stop before the mixer closes.
  dropPendingDecodes();
  if (!open_) return;
  // Playback stops first, so nothing is still reading the chunks and music freed below.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  pitched_.clear();
  for (auto& [file, chunk] : effects_)
    if (chunk) Mix_FreeChunk(chunk);
  for (auto& [file, m] : music_)
    if (m) Mix_FreeMusic(m);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Null entries, kept for files that failed, are not counted.
size_t SdlAudioEngine::decodedSounds() const {
  auto kept = [](const auto& cache) {
    return size_t(
        std::count_if(cache.begin(), cache.end(), [](const auto& entry) { return bool(entry.second); }));
  };
  return kept(effects_) + kept(pitched_) + kept(music_);
}

// Copies the bytes as the mixer holds them. It starts no decode: a file not cached, or one that
// failed, gives an empty result.
std::vector<uint8_t> SdlAudioEngine::effectSamples(const std::string& file) const {
  auto it = effects_.find(file);
  if (it == effects_.end() || !it->second) return {};
  return {it->second->abuf, it->second->abuf + it->second->alen};
}

_Mix_Music* SdlAudioEngine::music(const std::string& file) {
  if (!open_) return nullptr;
  auto it = music_.find(file);
  // This may be the null of an earlier failure, so a bad file is looked up and logged once.
  if (it != music_.end()) return it->second;
  Mix_Music* loaded = nullptr;
  const std::string path = findSound(file);
  if (!path.empty()) {
    // The music streams from its bytes while it plays, so they are kept with it.
    std::string& bytes = musicBytes_[file];
    if (!files_->readAsset(path, bytes, kMostSoundFileBytes)) {
      log("Cannot read music \"%s\"", path.c_str());
    } else {
      std::lock_guard<std::mutex> lock(mixerLoadLock());
      if (!(loaded = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1)))
        log("Cannot decode music \"%s\": %s", path.c_str(), Mix_GetError());
    }
  }
  music_[file] = loaded;
  return loaded;
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& file) {
  music(file);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  Mix_Music* m = music(file);
  if (!m) return;
  Mix_VolumeMusic(mixerVolume(musicVolume_));
  // For music 1 means play once, whereas playChunk passes 0 for that, because channels count extra
  // repeats.
  if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) log("Cannot play music \"%s\": %s", file.c_str(), Mix_GetError());
  // Music started during a pause is held until setPaused(false).
  if (paused_) Mix_PauseMusic();
}

void SdlAudioEngine::stopBackgroundMusic() {
  if (open_) Mix_HaltMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
  return open_ && Mix_PlayingMusic() != 0;
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

// Runs on the worker as well as on the calling thread, so it uses no engine state and returns its
// problem as text for the caller to log. Only decoding holds the lock; reading the file does not.
SdlAudioEngine::Decoded SdlAudioEngine::decodeEffect(const FileUtils& files, const std::string& path) {
  Decoded decoded;
  std::string bytes;
  if (!files.readAsset(path, bytes, kMostSoundFileBytes)) {
    decoded.problem = "Cannot read sound \"" + path + "\"";
    return decoded;
  }
  std::lock_guard<std::mutex> lock(mixerLoadLock());
  if (!(decoded.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1)))
    decoded.problem = "Cannot decode sound \"" + path + "\": " + Mix_GetError();
  return decoded;
}

// If the worker has not begun, the claim succeeds and the decode happens here; otherwise get waits
// for the worker's result. The future is spent afterwards, so callers must take the entry out of
// decoding_.
Mix_Chunk* SdlAudioEngine::finishDecode(const std::string& file, PendingEffect& pending) {
  if (pending.claim()) pending.decode();
  Decoded decoded = pending.result.get();
  if (!decoded.problem.empty()) log("%s", decoded.problem.c_str());
  effects_[file] = decoded.chunk;
  return decoded.chunk;
}

void SdlAudioEngine::takeDecodedEffects() {
  for (auto it = decoding_.begin(); it != decoding_.end();) {
    const std::shared_ptr<PendingEffect> pending = it->second;
    // A wait of zero only asks whether the result is there, so an unfinished decode stays queued
    // and does not hold up the caller.
    if (pending->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    finishDecode(it->first, *pending);
    it = decoding_.erase(it);
  }
}

void SdlAudioEngine::dropPendingDecodes() {
  worker_.stop();
  for (auto& [file, pending] : decoding_) {
    // Claimed by the worker and so finished by now, or never begun.
    if (pending->claim()) continue;
    // This chunk never reached effects_, so nothing else would free it.
    Decoded decoded = pending->result.get();
    if (decoded.chunk) Mix_FreeChunk(decoded.chunk);
  }
  decoding_.clear();
}

// Looks in the cache first, then at the other decoder, then for a queued decode, and decodes on
// the spot last. With the other decoder in use, null can also mean "not yet".
Mix_Chunk* SdlAudioEngine::effect(const std::string& file) {
  if (!open_) return nullptr;
  auto it = effects_.find(file);
  if (it != effects_.end()) return it->second;
  if (asynchronousDecoder_) {
    if (!arriving_.count(file)) decodeElsewhere(file);
    return nullptr;
  }
  if (auto pending = decoding_.find(file); pending != decoding_.end()) {
    const std::shared_ptr<PendingEffect> decode = pending->second;
    // The local shared pointer keeps the decode alive once its entry is gone.
    decoding_.erase(pending);
    return finishDecode(file, *decode);
  }
  const std::string path = findSound(file);
  Decoded decoded;
  if (!path.empty()) decoded = decodeEffect(*files_, path);
  if (!decoded.problem.empty()) log("%s", decoded.problem.c_str());
  effects_[file] = decoded.chunk;
  return decoded.chunk;
}

Mix_Chunk* SdlAudioEngine::effectAtPitch(const std::string& file, float pitch) {
  Mix_Chunk* original = effect(file);
  const int key = pitchKey(pitch);
  // Key 100 is the original pitch: 1.004 rounds to it and needs no copy, while 1.259 becomes 126
  // and is resampled at 1.26.
  if (!original || key == 100) return original;
  auto& slot = pitched_[{file, key}];
  // A slot without a chunk records a copy that could not be made; the original plays in its place.
  if (slot) return slot->chunk ? slot->chunk : original;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  if (format != AUDIO_S16SYS || channels <= 0) return original;
  slot = std::make_unique<PitchedEffect>();
  // alen is in bytes: at 4 bytes per stereo frame, 176400 bytes are 44100 frames.
  const size_t frames = original->alen / (sizeof(int16_t) * size_t(channels));
  slot->samples = resampleForPitch(reinterpret_cast<const int16_t*>(original->abuf), frames, channels,
                                   float(key) / 100.0f);
  if (slot->samples.empty()) return original;
  slot->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot->samples.data()),
                                  Uint32(slot->samples.size() * sizeof(int16_t)));
  return slot->chunk ? slot->chunk : original;
}

void SdlAudioEngine::preloadEffect(const std::string& file) {
  // Finished decodes enter the cache here, on the calling thread.
  takeDecodedEffects();
  if (asynchronousDecoder_ && open_) {
    if (!effects_.count(file) && !arriving_.count(file)) decodeElsewhere(file);
    return;
  }
  // A file already queued is finished now by effect, not queued a second time.
  if (!backgroundDecoding_ || !open_ || effects_.count(file) || decoding_.count(file)) {
    effect(file);
    return;
  }
  const std::string path = findSound(file);
  if (path.empty()) {
    effects_[file] = nullptr;
    return;
  }
  auto pending = std::make_shared<PendingEffect>(*files_, path);
  // Entered before posting, so that if no thread can start, effect finds the entry, claims it and
  // decodes it.
  decoding_[file] = pending;
  try {
    // The task shares ownership, so it can still run after its entry has left decoding_; it then
    // fails to claim and does nothing.
    worker_.post([pending] {
      if (pending->claim()) pending->decode();
    });
  } catch (const std::system_error&) {
    effect(file);  // no thread to be had: decoded here
  }
}

// Gain and overall volume multiply: 0.5 of each gives 0.25, a mixer volume of 32.
void SdlAudioEngine::applyChannelVolume(int channel) {
  Mix_Volume(channel, mixerVolume(channelGains_[size_t(channel)] * effectsVolume_));
}

unsigned SdlAudioEngine::newId() {
  const unsigned id = nextId_++;
  // 0 stands for "no sound" in return values and free channels, so the counter skips it when it
  // wraps.
  if (nextId_ == 0) nextId_ = 1;
  return id;
}

unsigned SdlAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  Mix_Chunk* chunk = effectAtPitch(file, pitch);
  if (chunk) return playChunk(chunk, file, loop, pan, gain, newId());
  // A one-shot that is not decoded yet is not played at all. A loop still arriving gets its id
  // now, and arrived starts it later under that id, so the caller can stop it in the meantime.
  if (!loop || !arriving_.count(file)) return 0;
  const unsigned id = newId();
  waitingLoops_[id] = {file, pitch, pan, gain};
  return id;
}

unsigned SdlAudioEngine::playChunk(Mix_Chunk* chunk, const std::string& file, bool loop, float pan,
                                   float gain, unsigned id) {
  // Channel -1 asks for the first free one.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || size_t(channel) >= channelIds_.size()) {
    log("No free channel for sound \"%s\"", file.c_str());
    return 0;
  }
  if (paused_) Mix_Pause(channel);
  // Overwrites the id of whatever played here before, so that old id no longer reaches this
  // channel.
  channelIds_[size_t(channel)] = id;
  channelGains_[size_t(channel)] = std::clamp(gain, 0.0f, 1.0f);
  applyChannelVolume(channel);
  // -1 all left, 0 centre (both full), 1 all right.
  const float p = std::clamp(pan, -1.0f, 1.0f);
  // At pan 0.5 the left side gets 128 and the right 255.
  Mix_SetPanning(channel, Uint8(std::lround(255.0f * std::min(1.0f, 1.0f - p))),
                 Uint8(std::lround(255.0f * std::min(1.0f, 1.0f + p))));
  return id;
}

void SdlAudioEngine::setPaused(bool paused) {
  // Remembered because Mix_Pause(-1) reaches only sounds already playing; those started later
  // check this flag.
  paused_ = paused;
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

bool SdlAudioEngine::isSilent() const {
  if (!open_) return true;
  const bool musicHeard = Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
  // Mix_Playing counts paused channels too: 3 playing and 3 paused is silent, 3 playing and 2
  // paused is not.
  return !musicHeard && Mix_Playing(-1) <= Mix_Paused(-1);
}

bool SdlAudioEngine::isEffectPlaying(unsigned id) const {
  if (!open_ || id == 0) return false;
  // A loop waiting for its samples counts as playing.
  if (waitingLoops_.count(id)) return true;
  // An id stays on its channel after the sound ends, so the mixer has the last word.
  for (size_t c = 0; c < channelIds_.size(); ++c)
    if (channelIds_[c] == id) return Mix_Playing(int(c)) != 0;
  return false;
}

void SdlAudioEngine::stopEffect(unsigned id) {
  if (!open_ || id == 0) return;
  // Without this, a loop stopped while its file is arriving would start once the file came.
  waitingLoops_.erase(id);
  for (size_t c = 0; c < channelIds_.size(); ++c) {
    if (channelIds_[c] != id) continue;
    Mix_HaltChannel(int(c));
    channelIds_[c] = 0;
  }
}

void SdlAudioEngine::stopAllEffects() {
  if (!open_) return;
  waitingLoops_.clear();
  Mix_HaltChannel(-1);
  std::fill(channelIds_.begin(), channelIds_.end(), 0);
}

void SdlAudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  // Each volume is worked out again from the channel's own gain, so repeated changes do not add
  // up.
  for (size_t c = 0; c < channelIds_.size(); ++c)
    if (channelIds_[c] != 0) applyChannelVolume(int(c));
}

void SdlAudioEngine::decodeElsewhere(const std::string& file) {
  const std::string path = findSound(file);
  std::string bytes;
  if (path.empty() || !files_->readAsset(path, bytes, kMostSoundFileBytes)) {
    if (!path.empty()) log("Cannot read sound \"%s\"", path.c_str());
    effects_[file] = nullptr;
    return;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  // Marked before the call, so even an answer given during decode finds the mark to remove.
  arriving_.insert(file);
  // The answer may come after the engine is gone. The weak pointer then no longer locks, and this
  // is not used.
  asynchronousDecoder_->decode(
      std::move(bytes), rate,
      [this, alive = std::weak_ptr<bool>(alive_), file, path](
          std::optional<AsynchronousSoundDecoder::Samples> samples, const std::string& problem) {
        if (alive.lock()) arrived(file, path, samples, problem);
      });
}

void SdlAudioEngine::arrived(const std::string& file, const std::string& path,
                             const std::optional<AsynchronousSoundDecoder::Samples>& samples,
                             const std::string& problem) {
  arriving_.erase(file);
  Mix_Chunk*& chunk = effects_[file];
  // The chunk only points at these bytes, so they must stay here as long as it is in use.
  std::vector<uint8_t>& kept = arrivedSamples_[file];
  if (samples) kept = inMixerFormat(samples->interleaved, samples->channels);
  if (!kept.empty()) chunk = Mix_QuickLoad_RAW(kept.data(), Uint32(kept.size()));
  if (!chunk) {
    arrivedSamples_.erase(file);
    // What the other decoder cannot decode, SDL_mixer may.
    Decoded decoded =
        files_ ? decodeEffect(*files_, path) : Decoded{nullptr, "No files to read \"" + path + "\" from"};
    if (!decoded.problem.empty())
      log("%s (nor elsewhere: %s)", decoded.problem.c_str(),
          problem.empty() ? "no samples" : problem.c_str());
    chunk = decoded.chunk;
  }
  for (auto it = waitingLoops_.begin(); it != waitingLoops_.end();) {
    if (it->second.file != file) {
      ++it;
      continue;
    }
    // Copied, because erasing the entry destroys it before the loop is played.
    const WaitingLoop loop = it->second;
    const unsigned id = it->first;
    it = waitingLoops_.erase(it);
    // The file is cached by now, so this does not ask for it again. If it is null, the loop's id
    // simply stops counting as playing.
    if (Mix_Chunk* pitched = effectAtPitch(file, loop.pitch))
      playChunk(pitched, file, true, loop.pan, loop.gain, id);
  }
}

}  // namespace engine::sdl
