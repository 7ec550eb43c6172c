/*
 * Joins the engine's own members to the replaceable parts of one backend. plugIn() is the hinge:
 * it purges what was made with the old backend, swaps the pointer, then hands on the new parts, or
 * those of a plain Backend when there is none. The store is made on first use and looks up the
 * current backend at each log line and flush, so it can outlive a change of backend.
 */
#include "engine/scene/engine.h"

#include "engine/platform/backend.h"
#include "engine/storage/key_value_store.h"

namespace engine {
Engine::Engine() : textures_(files_), director_(*this) {}

Engine::~Engine() {
  // plugIn(nullptr) purges only when a backend was plugged in, so the purge after it covers an
  // engine without one. The drain comes last but still inside this body, because node destructors
  // reach into director_.
  plugIn(nullptr);
  director_.purge();
  store_.reset();
  textures_.removeAll();
  releasePool_.drain();
}

void Backend::leaveEngine() {
  if (engine_) engine_->plugIn(nullptr);
}

void Engine::plugIn(Backend* backend) {
  static Backend none;
  Backend& before = backend_ ? *backend_ : none;
  Backend& parts = backend ? *backend : none;
  if (backend_) {
    director_.purge();
    backend_->engine_ = nullptr;
    backend_->serve(nullptr);
  }
  backend_ = backend;
  if (backend) {
    backend->engine_ = this;
    backend->serve(this);
  }
  director_.setView(parts.view());
  textures_.setDevice(parts.device());
  textures_.setDecoder(parts.decoder());
  useEncoder(parts.encoder());
  useFonts(parts.fonts());
  // The recording stand-ins keep what they recorded unless a real part came or went.
  if (parts.audio() || before.audio()) useAudio(parts.audio());
  if (parts.services() || before.services()) useServices(parts.services());
  // The sink is cleared only if the old backend had brought one, so a sink set by other means
  // stays when neither backend has any.
  if (LogSink sink = parts.logSink()) {
    setLogSink(std::move(sink));
  } else if (before.logSink()) {
    setLogSink({});
  }
}

void Engine::useAudio(AudioEngine* audio) {
  if (!audio) {
    recordingAudio_ = std::make_unique<RecordingAudioEngine>();
    audio = recordingAudio_.get();
  }
  audio_ = audio;
}

void Engine::useServices(PlatformServices* services) {
  if (!services) {
    recordingServices_ = std::make_unique<PlatformServices>();
    services = recordingServices_.get();
  }
  services_ = services;
}

KeyValueStore& Engine::store() {
  if (store_) return *store_;
  // The store's lines and flushes go to the backend plugged in when they happen.
  auto storeLog = [this](LogPriority priority, const std::string& tag, const std::string& line) {
    if (LogSink sink = backend_ ? backend_->logSink() : LogSink{})
      sink(priority, tag, line);
    else
      logWithTag(priority, tag.c_str(), "%s", line.c_str());
  };
  store_ = std::make_unique<KeyValueStore>(files_.writablePath() + KeyValueStore::kFileName, storeLog);
  // writeStoreInBackground() may have been called before there was a store, so the remembered flag
  // is applied here.
  store_->setBackgroundWrites(storeWritesInBackground_);
  store_->setAfterFlush([this] {
    if (backend_) backend_->storeFlushed();
  });
  return *store_;
}

void Engine::writeStoreInBackground(bool on) {
  storeWritesInBackground_ = on;
  if (store_) store_->setBackgroundWrites(on);
}

void Engine::forgetStore() {
  store_.reset();
}

}  // namespace engine
