/*
 * Turns an SDL surface into an engine image by way of a temporary RGBA copy.
 */
#include "engine/sdl/surface_image.h"

#include <cstring>

namespace engine::sdl {

std::optional<Image> takeSurfaceAsImage(SDL_Surface* surface) {
  if (!surface) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the result is checked, so the caller's surface is gone even when conversion
  // fails.
  SDL_FreeSurface(surface);
  if (!rgba) return std::nullopt;
  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
  SDL_LockSurface(rgba);
  // Copied row by row, since the pitch may exceed width times 4.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(image.pixel(0, y),
                static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                size_t(image.width) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace engine::sdl
