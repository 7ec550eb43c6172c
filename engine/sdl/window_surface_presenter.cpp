#include "engine/sdl/window_surface_presenter.h"

#include <SDL.h>

#include "engine/base/log.h"

namespace engine::sdl {
namespace {

// The frame's pixels (R, G, B, A bytes in memory) seen as an SDL surface, without copying them.
SDL_Surface* wrapped(const PixelBuffer& frame) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.pixels.data()), frame.width,
                                            frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_RGBA32);
}

bool copyOnto(const PixelBuffer& frame, SDL_Surface* window) {
  if (window->w == frame.width && window->h == frame.height)
    return SDL_ConvertPixels(frame.width, frame.height, SDL_PIXELFORMAT_RGBA32, frame.pixels.data(),
                             frame.width * 4, window->format->format, window->pixels, window->pitch) == 0;
  SDL_Surface* source = wrapped(frame);
  if (!source) return false;
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  const bool copied = SDL_BlitScaled(source, nullptr, window, nullptr) == 0;
  SDL_FreeSurface(source);
  return copied;
}

}  // namespace

WindowSurfacePresenter::WindowSurfacePresenter(SDL_Window* window) : window_(window) {
  // SDL would otherwise put the window's surface on a GL texture where it finds
  // a GL driver, software GL included: a second renderer behind the copy. The
  // window system's own shared-memory image is one copy. (The environment
  // variable of the same name still decides when set.)
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The window system's shared image is made, touched and shown once now, in
  // black: the first time costs about 10 ms, which the first frame cannot spare.
  if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window_);
  }
}

bool WindowSurfacePresenter::present(const PixelBuffer& frame) {
  if (frame.width <= 0 || frame.height <= 0) return false;
  // Asked each time: a resized window has a new surface.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  const bool shown = surface && copyOnto(frame, surface) && SDL_UpdateWindowSurface(window_) == 0;
  if (!shown && !failureLogged_) {
    log("Cannot show the frame in the window: %s", SDL_GetError());
    failureLogged_ = true;
  }
  return shown;
}

}  // namespace engine::sdl
