// The engine as one object: the director with its actions, timers, listeners
// and draw queue, the texture cache, touch input, audio, files, the store, the
// release pool and the parts of the one backend plugged in. The host makes it,
// plugs its backend in, runs frames through director() and destroys it; its
// end releases every node, texture, sound and thread, so a new engine made
// after it in the same process starts clean.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/ref.h"
#include "engine/input/touch_input.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/view.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

namespace engine {

class Application;
class Backend;
class FontRasterizer;
class ImageEncoder;
class KeyValueStore;
struct SharedParticleData;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Hands the engine a platform's parts (engine/platform/backend.h); null
  // plugs the backend out. Plugging out, or in over another backend, purges
  // the engine first: textures, labels and render targets belong to the
  // device that made them.
  void plugIn(Backend* backend);
  Backend* backend() const { return backend_; }

  Director& director() { return director_; }
  TextureCache& textures() { return textures_; }
  TouchInput& input() { return input_; }
  FileUtils& files() { return files_; }
  AutoreleasePool& releasePool() { return releasePool_; }
  // The backend's player, or the recording one.
  AudioEngine& audio() { return *audio_; }
  // The backend's services, or the recording ones.
  PlatformServices& services() { return *services_; }
  // Null without a backend that has them.
  ImageEncoder* encoder() const { return encoder_; }
  FontRasterizer* fonts() const { return fonts_; }
  // Parts used in place of the backend's, borrowed; null: a fresh recording
  // player, fresh recording services, no encoder, no fonts.
  void useAudio(AudioEngine* audio);
  void useServices(PlatformServices* services);
  void useEncoder(ImageEncoder* encoder) { encoder_ = encoder; }
  void useFonts(FontRasterizer* fonts) { fonts_ = fonts; }
  // The game's application object, borrowed from the host that made it (it
  // hears of background and foreground); null until the host hands it over.
  void useApplication(Application* application) { application_ = application; }
  Application* application() const { return application_; }
  // The store of the writable folder, loaded on first use.
  KeyValueStore& store();
  // Forgets the loaded store, so the next store() reads the folder again.
  void forgetStore();
  // Whether the store's flushes in the background leave their file steps to a
  // worker thread (KeyValueStore::setBackgroundWrites); off by default.
  void writeStoreInBackground(bool on);
  // The context attributes the game asks for; the host reads them when it
  // makes the window, so the game's application sets them first.
  void setGLContextAttrs(GLContextAttrs attrs) { contextAttrs_ = attrs; }
  GLContextAttrs getGLContextAttrs() const { return contextAttrs_; }
  // What this engine's particle systems share: the files parsed so far and
  // the source of their seeds (engine/particles/shared_particle_data.h).
  SharedParticleData& particles();
  // Stamps the order in which nodes arrive among their siblings.
  uint64_t nextArrival() { return ++arrivals_; }

 private:
  Backend* backend_ = nullptr;
  AutoreleasePool releasePool_;
  FileUtils files_;
  std::unique_ptr<RecordingAudioEngine> recordingAudio_ = std::make_unique<RecordingAudioEngine>();
  AudioEngine* audio_ = recordingAudio_.get();
  std::unique_ptr<PlatformServices> recordingServices_ = std::make_unique<PlatformServices>();
  PlatformServices* services_ = recordingServices_.get();
  ImageEncoder* encoder_ = nullptr;
  FontRasterizer* fonts_ = nullptr;
  Application* application_ = nullptr;
  TextureCache textures_;
  TouchInput input_;
  std::unique_ptr<KeyValueStore> store_;
  bool storeWritesInBackground_ = false;
  GLContextAttrs contextAttrs_;
  uint64_t arrivals_ = 0;
  // Made by the particle code on first use.
  std::unique_ptr<SharedParticleData, void (*)(SharedParticleData*)> particles_{nullptr, nullptr};
  Director director_;
};

}  // namespace engine
