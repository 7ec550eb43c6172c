// Shows frames drawn in memory (the engine's software device) in a window with
// one copy: the pixels are converted straight onto the window's own surface,
// stretched when the window is no longer the frame's size, and the surface is
// handed to the window system. No renderer and no GL driver are involved.
#pragma once

#include "engine/render/pixel_buffer.h"

struct SDL_Window;

namespace engine::sdl {

class WindowSurfacePresenter {
 public:
  // The window stays the caller's.
  explicit WindowSurfacePresenter(SDL_Window* window);

  // False (with a log line, once) when the window has no surface to show it on.
  bool present(const PixelBuffer& frame);

 private:
  SDL_Window* window_;
  bool failureLogged_ = false;
};

}  // namespace engine::sdl
