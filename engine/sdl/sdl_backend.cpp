/*
 * Picks a drawing path from the options (the engine's software device or an SDL renderer, each
 * with a window or in memory) and keeps what it made in one Parts object. The constructor builds
 * the view first, then the renderer or device, then fonts, sound and services; the destructor
 * leaves the engine before it frees them. Once serve has passed on the engine's files and input, a
 * frame goes through pollEvents, beginFrame, drawing on the device, and present, with readFrame
 * before present if the picture is wanted.
 */
#include "engine/sdl/sdl_backend.h"

#include <algorithm>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/platform_services.h"
#include "engine/render/software_render_device.h"
#include "engine/scene/engine.h"
#include "engine/sdl/browser_adaptations.h"
#include "engine/sdl/drawing_warm_up.h"
#include "engine/sdl/sdl_audio_engine.h"
#include "engine/sdl/sdl_event_pump.h"
#include "engine/sdl/sdl_font_rasterizer.h"
#include "engine/sdl/sdl_image_codec.h"
#include "engine/sdl/sdl_platform_services.h"
#include "engine/sdl/sdl_render_device.h"
#include "engine/sdl/sdl_view.h"
#include "engine/sdl/window_input.h"
#include "engine/sdl/window_surface_presenter.h"

namespace engine::sdl {

// Which pointers are set tells the drawing paths apart: renderer is null when the engine's own
// device draws, presenter exists only for a software window, and window is null when headless. The
// window is borrowed from the view.
struct SdlBackend::Parts {
  BackendOptions options;
  RefPtr<View> view;  // the renderer must go before the window
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // headless
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<RenderDevice> device;
  SoftwareRenderDevice* software = nullptr;  // the device, when it is the engine's own
  std::unique_ptr<WindowSurfacePresenter> presenter;
  SdlImageCodec codec;
  std::unique_ptr<SdlFontRasterizer> fonts;
  std::unique_ptr<SdlAudioEngine> audio;
  std::unique_ptr<SdlPlatformServices> services;
  WindowInput input;
};

namespace {

// Threads beside the drawing one that smooth a big picture's drawn-size copy:
// one a spare core, up to three, and one even without a spare core (the
// device's own thread, making copies ahead, comes with it).
int smoothingHelpers() {
  // The count is 0 when it is unknown, which gives -1 and is raised to 1; eight cores give 7, cut
  // to 3.
  if (!workerThreadsAvailable()) return 0;
  return std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 3);
}

SDL_Renderer* windowRenderer(SDL_Window* window) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // This second try does not ask for vsync, so hasVsync reads the flags of the renderer that was
  // really made.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) log("No renderer for the window: %s", SDL_GetError());
  return renderer;
}

}  // namespace

// A failed window, surface or renderer is not fatal here: the device stays null, ok() turns false
// and the later steps still run.
SdlBackend::SdlBackend(const BackendOptions& options) : parts_(std::make_unique<Parts>()) {
  Parts& p = *parts_;
  p.options = options;
  // The device is owned by whoever takes the returned pointer; p.software is a second, unowned
  // pointer to it, kept because present() needs its screen().
  auto softwareDevice = [&p](Size frame) {
    auto device =
        std::make_unique<SoftwareRenderDevice>(int(frame.width), int(frame.height), smoothingHelpers());
    p.software = device.get();
    return device;
  };
  if (options.headless && !options.sdlSoftwareRenderer) {
    p.view = View::create(options.title, options.frameSize);
    p.device = softwareDevice(options.frameSize);
  } else if (options.headless) {
    p.view = View::create(options.title, options.frameSize);
    p.surface = SDL_CreateRGBSurfaceWithFormat(0, int(options.frameSize.width), int(options.frameSize.height),
                                               32, SDL_PIXELFORMAT_RGBA32);
    // The renderer draws into the surface, so the destructor destroys it before freeing the
    // surface.
    if (p.surface) p.renderer = SDL_CreateSoftwareRenderer(p.surface);
    if (!p.renderer) log("No off-screen renderer: %s", SDL_GetError());
  } else if (RefPtr<SdlView> view = SdlView::create(options.title, options.frameSize, !options.softwareWindow,
                                                    options.contextAttrs)) {
    p.view = view.get();
    p.window = view->window();
    if (options.softwareWindow) {
      // Sized from the view that was really made, not from the options.
      p.device = softwareDevice(view->getFrameSize());
      p.presenter = std::make_unique<WindowSurfacePresenter>(p.window);
    } else {
      p.renderer = windowRenderer(p.window);
      if (p.renderer) warmUpDrawing(p.renderer);
    }
  }
  // Null only when no window view could be created; the headless branches make theirs without a
  // window.
  if (p.view) {
    p.view->setDesignResolutionSize(options.designSize.width, options.designSize.height,
                                    ResolutionPolicy::ExactFit);
  }
  // Load the PNG decoder here, on the main thread: SDL_image would otherwise
  // load it on first use, which is not safe from two decoding threads.
  IMG_Init(IMG_INIT_PNG);
  // Only on a GPU are a quad's pixels the same whatever the clip (SDL's software
  // renderer steps its texture coordinates from the clipped edge).
  if (p.renderer) p.device = std::make_unique<SdlRenderDevice>(p.renderer, screenKeepsItsPicture());
  p.fonts = std::make_unique<SdlFontRasterizer>(options.fontFamilies);
  if (options.audio) {
    p.audio = std::make_unique<SdlAudioEngine>();
    resumeSoundOnFirstInput();
  }
  letPageSizeWindow(p.window);
  // Made only when the host brought none, so services() has exactly one of the two to return.
  if (!options.services) p.services = std::make_unique<SdlPlatformServices>(p.window);
}

// The order matters: textures go while the renderer lives, the device before the renderer it draws
// with, and the renderer before its surface and the view.
SdlBackend::~SdlBackend() {
  // The page lets go of the window first, before the view that lent it is released.
  letPageSizeWindow(nullptr);
  Parts& p = *parts_;
  // Unplugging drops textures, labels and render targets while their renderer still exists.
  leaveEngine();
  IMG_Quit();
  p.services.reset();
  p.audio.reset();
  p.fonts.reset();
  p.device.reset();
  if (p.renderer) SDL_DestroyRenderer(p.renderer);
  if (p.surface) SDL_FreeSurface(p.surface);
  p.view.reset();
}

View* SdlBackend::view() {
  return parts_->view.get();
}
RenderDevice* SdlBackend::device() {
  return parts_->device.get();
}
ImageDecoder* SdlBackend::decoder() {
  return &parts_->codec;
}
ImageEncoder* SdlBackend::encoder() {
  return &parts_->codec;
}
FontRasterizer* SdlBackend::fonts() {
  return parts_->fonts.get();
}
SdlAudioEngine* SdlBackend::audio() {
  return parts_->audio.get();
}
PlatformServices* SdlBackend::services() {
  return parts_->options.services ? parts_->options.services : parts_->services.get();
}
LogSink SdlBackend::logSink() {
  return parts_->options.logSink;
}
// Sound may be absent, but fonts are made in every case, so only audio is checked. A null engine
// passes null on to all three, which detaches them from the files and the input.
void SdlBackend::serve(Engine* engine) {
  Parts& p = *parts_;
  const FileUtils* files = engine ? &engine->files() : nullptr;
  if (p.audio) p.audio->readFrom(files);
  p.fonts->findAssetsIn(files);
  p.input.feed(engine);
}

void SdlBackend::storeFlushed() {
  copyStoreToBrowserStorage();
}

WindowInput& SdlBackend::input() {
  return parts_->input;
}

// One check covers all paths: SDL paths get a device only once their renderer exists, software
// ones make it directly.
bool SdlBackend::ok() const {
  return parts_->device != nullptr;
}
bool SdlBackend::isHeadless() const {
  return parts_->options.headless;
}

bool SdlBackend::hasVsync() const {
  SDL_RendererInfo info{};
  // The window test comes first because a headless SDL renderer has no display to wait for; a
  // software window fails on the missing renderer.
  return parts_->window && parts_->renderer && SDL_GetRendererInfo(parts_->renderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

std::string SdlBackend::rendererName() const {
  SDL_RendererInfo info{};
  // No renderer but a device means the engine draws by itself.
  if (!parts_->renderer) return parts_->device ? "engine software" : "none";
  if (SDL_GetRendererInfo(parts_->renderer, &info) != 0) return "none";
  return info.name;
}

bool SdlBackend::pollEvents() {
  // Headless leaves SDL's queue alone and returns true, so a loop waiting for false needs another
  // way to end.
  return isHeadless() || pumpEvents(parts_->input);
}

void SdlBackend::beginFrame() {
  if (parts_->device) parts_->device->beginFrame(parts_->options.background);
}

std::optional<Image> SdlBackend::readFrame() {
  return parts_->device ? parts_->device->readPixels() : std::nullopt;
}

void SdlBackend::present() {
  Parts& p = *parts_;
  // The presenter is made right after the software device, so p.software is set here. Headless
  // matches neither branch.
  if (p.presenter)
    p.presenter->present(p.software->screen());
  else if (p.window && p.renderer)
    SDL_RenderPresent(p.renderer);
}

std::string SdlBackend::preferencePath(const std::string& organisation, const std::string& application) {
  char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  if (!path) return {};
  // SDL allocated the path, so it is copied before being given back with SDL_free.
  std::string result = path;
  SDL_free(path);
  return result;
}

}  // namespace engine::sdl
