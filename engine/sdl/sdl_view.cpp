#include "engine/sdl/sdl_view.h"

#include <SDL.h>

#include <new>
#include <string>

#include "engine/base/log.h"

namespace engine::sdl {
namespace {

void applyContextAttrs(const GLContextAttrs& a) {
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
}

// SDL falls back to drivers that draw into memory when there is no display. A
// window on one of them is only wanted when asked for by name (SDL_VIDEODRIVER,
// as the tests do); otherwise the game would run unseen.
bool fellBackToAnInvisibleDriver() {
  const char* current = SDL_GetCurrentVideoDriver();
  if (!current) return false;
  const std::string driver = current;
  if (driver != "offscreen" && driver != "dummy") return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return !asked || std::string(asked).find(driver) == std::string::npos;
}

SDL_Window* makeWindow(const std::string& name, Size size, Uint32 flags) {
  return SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.width),
                          int(size.height), flags);
}

}  // namespace

RefPtr<SdlView> SdlView::create(const std::string& name, Size frameSize, bool withGL,
                                const GLContextAttrs& attrs) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log("No display: %s", SDL_GetError());
    return nullptr;
  }
  if (fellBackToAnInvisibleDriver()) {
    log("No display: SDL found none and fell back to its \"%s\" video driver, whose window nobody sees",
        SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Window* window = nullptr;
  if (withGL) {
    applyContextAttrs(attrs);
    window = makeWindow(name, frameSize, SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
  }
  // Without GL the window is still good for SDL's other renderers and for its own surface.
  if (!window) window = makeWindow(name, frameSize, SDL_WINDOW_RESIZABLE);
  if (!window) {
    log("Cannot open a window: %s", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  auto* view = new (std::nothrow) SdlView(name, {float(w), float(h)}, window);
  if (!view) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return RefPtr<SdlView>::adopt(view);
}

SdlView::~SdlView() {
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine::sdl
