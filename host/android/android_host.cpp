/*
 * Hosts the game on an off-screen picture whose size is fixed at construction, while the surface
 * size may change later and reaches only the view. The constructor registers the hosting and sets
 * the file paths first, then plugs in the backend, and launches the application last. From then on
 * each render call advances the game by one frame, and copyFrame hands the pixels out. The
 * destructor undoes the wiring in reverse.
 */
#include "host/android/android_host.h"

#include <cstring>

#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/view.h"
#include "engine/scene/director.h"
#include "engine/sdl/sdl_audio_engine.h"
#include "engine/sdl/sdl_backend.h"
#include "game/framework/game_hosting.h"
#include "game/framework/screen_shape.h"
#include "host/android/android_log.h"
#include "host/android/jni_environment.h"
#include "host/android/jni_platform_services.h"
#include "host/android/jni_services_bridge.h"

namespace host::android {
namespace {

constexpr engine::Size kLandscapePicture{1024, 768};
constexpr engine::Size kPortraitPicture{768, 1024};

// The same rule the game uses for its design size.
engine::Size pictureFor(engine::Size screen) {
  return game::isLandscape(screen) ? kLandscapePicture : kPortraitPicture;
}

engine::sdl::BackendOptions backendOptions(engine::Size picture, engine::PlatformServices* services) {
  engine::sdl::BackendOptions options;
  options.services = services;
  options.logSink = writeLogLine;
  options.frameSize = picture;
  options.designSize = picture;
  options.headless = true;
  return options;
}

}  // namespace

AndroidHost::AndroidHost(engine::Application& app, engine::Size screen, const std::string& assetDir,
                         const std::string& writableDir)
    : pictureSize_(pictureFor(screen)), services_(std::make_unique<JniPlatformServices>()) {
  // Registers a pointer to a member, so the destructor has to clear it before this object goes.
  game::hostGame(&hosting_);
  engine::FileUtils& files = engine_.files();
  files.setSearchPaths({assetDir});
  files.setWritablePath(writableDir);
  // The back key on the main screen ends the game: the activity finishes it.
  hosting_.exitProcess = [](int) { callBridge("leaveGame", "()V"); };
  // Ads and sharing go to the Java side.
  hosting_.useBridge(std::make_unique<JniServicesBridge>());
  engine_.useApplication(&app);
  app.initGLContextAttrs();
  backend_ = std::make_unique<engine::sdl::SdlBackend>(backendOptions(pictureSize_, services_.get()));
  engine_.plugIn(backend_.get());
  engine::Director& director = engine_.director();
  // Pictures of the next screen decode on a worker thread while this one plays.
  director.getTextureCache().setBackgroundDecoding(true);
  // The backend options gave the picture's size as the frame size; this puts the screen's in its
  // place before the game launches.
  resize(screen);
  engine::log("Drawing %d x %d with the %s renderer", int(pictureSize_.width), int(pictureSize_.height),
              backend_->rendererName().c_str());
  app.applicationDidFinishLaunching();
}

AndroidHost::~AndroidHost() {
  // Unplugged first, so the engine no longer points at the backend when it is destroyed.
  engine_.plugIn(nullptr);
  backend_.reset();
  game::hostGame(nullptr);
}

// pictureSize_ stays as it was even if the new surface is turned the other way, so buffers sized
// from frameWidth and frameHeight still fit. An empty surface leaves the previous frame size in
// force.
void AndroidHost::resize(engine::Size screen) {
  if (screen.width <= 0 || screen.height <= 0) {
    engine::log("Ignoring a surface of %g x %g", double(screen.width), double(screen.height));
    return;
  }
  if (engine::View* view = engine_.director().getView()) view->setFrameSize(screen);
}

void AndroidHost::render(float dt) {
  backend_->beginFrame();
  engine_.director().mainLoop(dt);
}

int AndroidHost::frameWidth() const {
  return int(pictureSize_.width);
}
int AndroidHost::frameHeight() const {
  return int(pictureSize_.height);
}

bool AndroidHost::copyFrame(uint8_t* rgba, size_t capacity) {
  // Either picture needs 1024 * 768 * 4 = 3145728 bytes.
  const size_t needed = size_t(frameWidth()) * size_t(frameHeight()) * 4;
  if (!rgba || capacity < needed) {
    engine::log("Frame copy needs a direct buffer of %zu bytes, got %zu", needed, capacity);
    return false;
  }
  std::optional<engine::Image> frame = backend_->readFrame();
  // The copy below reads exactly needed bytes, so a frame of another size is refused. On every
  // false return rgba is left untouched.
  if (!frame || frame->rgba.size() != needed) return false;
  std::memcpy(rgba, frame->rgba.data(), needed);
  return true;
}

void AndroidHost::setSoundPaused(bool paused) {
  if (engine::sdl::SdlAudioEngine* audio = backend_->audio()) audio->setPaused(paused);
}

}  // namespace host::android
