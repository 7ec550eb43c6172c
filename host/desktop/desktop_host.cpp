#include "host/desktop/desktop_host.h"

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/render_texture.h"

namespace desktop {
namespace {

engine::sdl::BackendOptions backendOptions(const DesktopOptions& o) {
  engine::sdl::BackendOptions b;
  b.title = "Pobblewick";
  b.frameSize = {float(o.windowWidth()), float(o.windowHeight())};
  b.designSize = {float(o.designWidth()), float(o.designHeight())};
  b.headless = o.headless;
  return b;
}

}  // namespace

DesktopHost::DesktopHost(const DesktopOptions& options)
    : options_(options), backend_(std::make_unique<engine::sdl::SdlBackend>(backendOptions(options))) {
  engine::FileUtils& files = engine::FileUtils::instance();
  files.setSearchPaths({POBBLEWICK_ASSET_DIR});
  std::string writable = options.dataDir;
  if (writable.empty()) writable = engine::sdl::SdlBackend::preferencePath("Pobblewick", "Pobblewick");
  files.setWritablePath(writable.empty() ? "./" : writable);
  engine::Director::getInstance().setDisplayStats(options.stats);
  if (ok()) {
    engine::log("Drawing with the %s renderer%s", backend_->rendererName().c_str(),
                backend_->hasVsync() ? ", paced by vsync" : "");
  }
}

DesktopHost::~DesktopHost() = default;

int DesktopHost::run() {
  engine::Director& director = engine::Director::getInstance();
  const float interval = director.getAnimationInterval();
  bool saved = true;
  clock_.tick();
  for (int n = 0; options_.frames < 0 || n < options_.frames; ++n) {
    if (!backend_->pollEvents() || director.isEnded()) break;
    // Headless runs are not real time: every frame is one exact interval.
    const float dt = backend_->isHeadless() ? interval : clock_.tick();
    backend_->beginFrame();
    director.mainLoop(dt);
    // Read before presenting: afterwards the back buffer is undefined.
    if (n + 1 == options_.frames && !options_.screenshot.empty()) saved = saveScreenshot();
    backend_->present();
    if (!backend_->isHeadless()) clock_.sleepUntilNextFrame(interval);
  }
  return saved ? 0 : 1;
}

bool DesktopHost::saveScreenshot() {
  std::optional<engine::Image> picture = backend_->readFrame();
  engine::ImageEncoder* encoder = engine::ImageEncoder::installed();
  if (!picture || !encoder || !encoder->writePNG(*picture, options_.screenshot)) {
    engine::log("Cannot save the screenshot %s", options_.screenshot.c_str());
    return false;
  }
  engine::log("Screenshot saved to %s", options_.screenshot.c_str());
  return true;
}

}  // namespace desktop
