#include "host/desktop/desktop_host.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/render_texture.h"
#include "engine/sdl/browser_adaptations.h"
#include "engine/storage/key_value_store.h"
#include "game/app/native_setup.h"
#include "game/framework/game_hosting.h"
#include "host/desktop/asset_paths.h"
#include "host/desktop/data_folder.h"
#include "host/desktop/desktop_autoplay.h"
#include "host/desktop/desktop_services.h"
#include "host/desktop/family_fonts.h"
#include "host/desktop/frame_timer.h"
#include "host/desktop/pictures_folder.h"
#include "host/desktop/stop_signals.h"
#include "host/desktop/test_scene.h"

namespace host::desktop {
namespace {

engine::sdl::BackendOptions backendOptions(const DesktopOptions& o, engine::Engine& engine) {
  engine::sdl::BackendOptions b;
  b.title = "Pobblewick";
  b.frameSize = {float(o.windowWidth()), float(o.windowHeight())};
  b.designSize = {float(o.designWidth()), float(o.designHeight())};
  b.headless = o.headless;
  b.softwareWindow = !o.sdlRenderer;
  b.sdlSoftwareRenderer = o.sdlRenderer;
  b.contextAttrs = engine.getGLContextAttrs();
  b.fontFamilies = [&assets = engine.files()](const std::string& family) {
    return familyFontFile(family, assets);
  };
  return b;
}

std::string writableDirectory(const std::string& asked) {
  const std::string perUser =
      asked.empty() ? engine::sdl::SdlBackend::preferencePath("Pobblewick", "Pobblewick") : "";
  return chooseDataFolder(asked, perUser, std::getenv);
}

}  // namespace

DesktopHost::DesktopHost(const DesktopOptions& options)
    : options_(options), steps_(engine_.director().getAnimationInterval(), options.speed) {
  game::hostGame(&hosting_);
  engine::FileUtils& files = engine_.files();
  files.setSearchPaths(assetSearchPaths(programPath(), POBBLEWICK_ASSET_DIR));
  if (files.searchPaths().empty())
    engine::log("No asset folder found");
  else
    engine::log("Assets from %s", files.searchPaths().front().c_str());
  files.setWritablePath(writableDirectory(options.dataDir));
  if (!options.testScene) {
    auto services =
        std::make_unique<DesktopServices>(options.ads, sharedPicturesFolder(options.dataDir, std::getenv));
    services_ = services.get();
    hosting_.useBridge(std::move(services));
    hosting_.exitProcess = [this](int status) { exitStatus_ = status; };
    app_ = &game::nativeSetup(nullptr);
    engine_.useApplication(app_);
    app_->initGLContextAttrs();
  }
  loadFontConfiguration();
  backend_ = std::make_unique<engine::sdl::SdlBackend>(backendOptions(options, engine_));
  if (services_) {
    // The store page waits behind the grown-up gate.
    gatedBackend_ = std::make_unique<host::standin::GatedBackend>(*backend_, *services_);
    engine_.plugIn(gatedBackend_.get());
  } else {
    engine_.plugIn(backend_.get());
  }
  // A still screen is neither drawn nor shown again.
  engine_.director().setSkipUnchangedFrames(true);
  // Pictures of the next screen decode on a worker thread while this one plays (where there are threads).
  engine_.director().getTextureCache().setBackgroundDecoding(engine::sdl::workerThreadsAvailable());
  // Sounds decode, and the store's writes during play wait for the disk, there too.
  // In a web page the browser decodes them, between frames.
  if (engine::sdl::SdlAudioEngine* audio = backend_->audio()) {
    audio->setBackgroundDecoding(engine::sdl::workerThreadsAvailable());
    audio->setAsynchronousDecoder(engine::sdl::browserSoundDecoder());
  }
  engine_.writeStoreInBackground(engine::sdl::workerThreadsAvailable());
  if (ok()) {
    engine::log("Drawing with the %s renderer%s", backend_->rendererName().c_str(),
                backend_->hasVsync() ? ", paced by vsync" : "");
  }
}

DesktopHost::~DesktopHost() {
  autoplay_.reset();
  frameTimer_.reset();
  // The stand-in's overlay belongs to the engine: it goes with the bridge, first.
  hosting_.useBridge(nullptr);
  // Scenes and overlays go while the renderer they drew with still exists.
  engine_.plugIn(nullptr);
  gatedBackend_.reset();
  backend_.reset();
  game::hostGame(nullptr);
}

void DesktopHost::launch() {
  engine::Director& director = engine_.director();
  if (options_.testScene) {
    director.runWithScene(createTestScene(engine_));
  } else {
    app_->applicationDidFinishLaunching();
    if (options_.autoplay)
      autoplay_ = std::make_unique<DesktopAutoplay>(director, backend_->input(), *services_);
  }
  // The game turns the statistics off at launch; the command line has the last word.
  director.setDisplayStats(options_.stats);
  if (options_.frameStats) frameTimer_ = std::make_unique<FrameTimer>(engine_, frameStats_);
}

int DesktopHost::stepsThisFrame() {
  const float measured = clock_.tick();
  // Flat out: exact steps (one a frame unless asked for more), as fast as it computes.
  if (options_.speed == 0.0) return options_.stepsPerFrame;
  return steps_.advance(measured);
}

void DesktopHost::stepEngine(bool draw) {
  if (autoplay_) autoplay_->beforeFrame();
  if (draw) backend_->beginFrame();
  engine_.director().mainLoop(float(steps_.interval()), draw);
}

// Flat out, the decoding threads would get a sliver of the time a real-time
// play gives them, and a screen would be built before its pictures were
// decoded ahead: a timed play (--frame-stats) waits out the rest of each
// frame's 1/60 s while pictures decode, as a play in real time would, so its
// figures are a real-time play's. The wait is in no frame.
bool DesktopHost::picturesDecoding() {
  return engine_.director().getTextureCache().backgroundLoadsPending() > 0;
}

bool DesktopHost::finished() {
  return engine_.director().isEnded() || exitStatus_ || (autoplay_ && autoplay_->done()) || stopSignal() != 0;
}

int DesktopHost::stopOnSignal(int signal) {
  engine::log("Stopping on %s", signal == SIGINT ? "Ctrl-C (SIGINT)" : "SIGTERM");
  if (app_) engine_.store().flush();
  return 128 + signal;
}

void DesktopHost::start() {
  launch();
  engine::log("Running; Ctrl-C or SIGTERM stops the game");
  clock_.tick();
}

bool DesktopHost::frame(bool draw) {
  if ((options_.frames >= 0 && framesRun_ >= options_.frames) || !backend_->pollEvents() || finished())
    return false;
  engine::Director& director = engine_.director();
  const bool screenshot = ++framesRun_ == options_.frames && !options_.screenshot.empty();
  draw = draw || screenshot;
  // The screenshot reads a back buffer drawn this frame.
  if (screenshot) director.setNeedsRedraw();
  const int steps = std::max(stepsThisFrame(), screenshot ? 1 : 0);
  if (frameTimer_) frameTimer_->frameBegins();
  // The steps that catch up only move the world; the last one draws.
  for (int i = 0; i < steps && !finished(); ++i) stepEngine(draw && i + 1 == steps);
  // Read before presenting: afterwards the back buffer is undefined.
  if (screenshot) screenshotSaved_ = saveScreenshot();
  const bool drawn = draw && steps > 0 && director.frameDrawn();
  if (frameTimer_) frameTimer_->presentBegins();
  if (drawn) backend_->present();
  if (frameTimer_) frameTimer_->frameEnds(steps > 0, drawn);
  return true;
}

int DesktopHost::finish() {
  if (frameTimer_)
    std::printf("%s\n%s%s%s\n", frameStats_.summary().c_str(), frameStats_.slowFrames(5).c_str(),
                frameStats_.costliestFrames(10).c_str(), frameStats_.mainThreadDecodes().c_str());
  if (const int signal = stopSignal()) return stopOnSignal(signal);
  if (autoplay_) return autoplay_->report();
  if (exitStatus_) return *exitStatus_;
  return screenshotSaved_ ? 0 : 1;
}

int DesktopHost::run() {
  start();
  const float interval = engine_.director().getAnimationInterval();
  while (frame())
    if (options_.speed != 0.0 || (frameTimer_ && picturesDecoding())) clock_.sleepUntilNextFrame(interval);
  return finish();
}

bool DesktopHost::saveScreenshot() {
  std::optional<engine::Image> picture = backend_->readFrame();
  engine::ImageEncoder* encoder = engine_.encoder();
  if (!picture || !encoder) {
    engine::log("Cannot save the screenshot %s: there is no frame to save", options_.screenshot.c_str());
    return false;
  }
  // A write that fails is the encoder's one line, with the reason.
  if (!encoder->writePNG(*picture, options_.screenshot)) return false;
  engine::log("Screenshot saved to %s", options_.screenshot.c_str());
  return true;
}

}  // namespace host::desktop
