#include "engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/platform_services.h"
#include "engine/scene/director.h"
#include "engine/sdl/sdl_audio_engine.h"
#include "engine/sdl/sdl_event_pump.h"
#include "engine/sdl/sdl_font_rasterizer.h"
#include "engine/sdl/sdl_gl_view.h"
#include "engine/sdl/sdl_image_codec.h"
#include "engine/sdl/sdl_platform_services.h"
#include "engine/sdl/sdl_render_device.h"
#include "engine/sdl/window_input.h"

namespace engine::sdl {

struct SdlBackend::Parts {
  BackendOptions options;
  GLView* view = nullptr;  // retained here too: the renderer must go before the window
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // headless
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderDevice> device;
  SdlImageCodec codec;
  std::unique_ptr<SdlFontRasterizer> fonts;
  SdlAudioEngine* audio = nullptr;  // owned by AudioEngine once installed
  WindowInput input;
};

namespace {

SDL_Renderer* windowRenderer(SDL_Window* window) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) log("No renderer for the window: %s", SDL_GetError());
  return renderer;
}

}  // namespace

SdlBackend::SdlBackend(const BackendOptions& options) : parts_(std::make_unique<Parts>()) {
  Parts& p = *parts_;
  p.options = options;
  if (options.headless) {
    p.view = GLView::create(options.title, options.frameSize);
    p.surface = SDL_CreateRGBSurfaceWithFormat(0, int(options.frameSize.width), int(options.frameSize.height),
                                               32, SDL_PIXELFORMAT_RGBA32);
    if (p.surface) p.renderer = SDL_CreateSoftwareRenderer(p.surface);
    if (!p.renderer) log("No off-screen renderer: %s", SDL_GetError());
  } else if (SdlGLView* view = SdlGLView::create(options.title, options.frameSize)) {
    p.view = view;
    p.window = view->window();
    p.renderer = windowRenderer(p.window);
  }
  if (p.view) {
    p.view->retain();
    p.view->setDesignResolutionSize(options.designSize.width, options.designSize.height,
                                    ResolutionPolicy::ExactFit);
  }
  Director& director = Director::getInstance();
  director.setOpenGLView(p.view);
  TextureCache& cache = director.getTextureCache();
  // Load the PNG decoder here, on the main thread: SDL_image would otherwise
  // load it on first use, which is not safe from two decoding threads.
  IMG_Init(IMG_INIT_PNG);
  cache.setDecoder(&p.codec);
  ImageEncoder::install(&p.codec);
  if (p.renderer) {
    p.device = std::make_unique<SdlRenderDevice>(p.renderer);
    cache.setDevice(p.device.get());
  }
  p.fonts = std::make_unique<SdlFontRasterizer>();
  FontRasterizer::install(p.fonts.get());
  if (options.audio) {
    auto audio = std::make_unique<SdlAudioEngine>();
    p.audio = audio.get();
    AudioEngine::install(std::move(audio));
  }
  PlatformServices::install(std::make_unique<SdlPlatformServices>(p.window));
}

SdlBackend::~SdlBackend() {
  Parts& p = *parts_;
  // Textures, labels and render targets go while their renderer still exists.
  Director& director = Director::getInstance();
  director.purge();
  TextureCache& cache = director.getTextureCache();
  cache.setDevice(nullptr);
  cache.setDecoder(nullptr);
  IMG_Quit();
  ImageEncoder::install(nullptr);
  FontRasterizer::install(nullptr);
  PlatformServices::install(nullptr);
  if (p.audio) AudioEngine::install(nullptr);
  p.fonts.reset();
  p.device.reset();
  if (p.renderer) SDL_DestroyRenderer(p.renderer);
  if (p.surface) SDL_FreeSurface(p.surface);
  if (p.view) p.view->release();
}

bool SdlBackend::ok() const {
  return parts_->renderer != nullptr;
}
bool SdlBackend::isHeadless() const {
  return parts_->options.headless;
}

bool SdlBackend::hasVsync() const {
  SDL_RendererInfo info{};
  return parts_->window && parts_->renderer && SDL_GetRendererInfo(parts_->renderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

std::string SdlBackend::rendererName() const {
  SDL_RendererInfo info{};
  if (!parts_->renderer || SDL_GetRendererInfo(parts_->renderer, &info) != 0) return "none";
  return info.name;
}

RenderDevice* SdlBackend::device() {
  return parts_->device.get();
}
WindowInput& SdlBackend::input() {
  return parts_->input;
}
SdlAudioEngine* SdlBackend::audio() {
  return parts_->audio;
}

bool SdlBackend::pollEvents() {
  return isHeadless() || pumpEvents(parts_->input);
}

void SdlBackend::beginFrame() {
  if (parts_->device) parts_->device->beginFrame(parts_->options.background);
}

std::optional<Image> SdlBackend::readFrame() {
  return parts_->device ? parts_->device->readPixels() : std::nullopt;
}

void SdlBackend::present() {
  if (parts_->window && parts_->renderer) SDL_RenderPresent(parts_->renderer);
}

std::string SdlBackend::preferencePath(const std::string& organisation, const std::string& application) {
  char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  if (!path) return {};
  std::string result = path;
  SDL_free(path);
  return result;
}

}  // namespace engine::sdl
