#include "engine/sdl/sdl_image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"
#include "engine/sdl/surface_image.h"

namespace engine::sdl {

std::optional<Image> SdlImageCodec::decodeFile(const std::string& path) {
  return takeSurfaceAsImage(IMG_Load(path.c_str()));
}

std::optional<Image> SdlImageCodec::decodeMemory(const uint8_t* data, size_t size) {
  if (!data || size == 0 || size > size_t(INT32_MAX)) return std::nullopt;
  SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
  return rw ? takeSurfaceAsImage(IMG_Load_RW(rw, 1)) : std::nullopt;
}

bool SdlImageCodec::writePNG(const Image& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0) return false;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                         image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!written) log("Cannot write \"%s\": %s", path.c_str(), IMG_GetError());
  SDL_FreeSurface(surface);
  return written;
}

}  // namespace engine::sdl
