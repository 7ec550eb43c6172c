#include "engine/sdl/sdl_image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/whole_file.h"
#include "engine/render/picture_header.h"
#include "engine/sdl/surface_image.h"

namespace engine::sdl {
namespace {

// A picture file larger than this is not read at all.
constexpr size_t kMostPictureFileBytes = 64u << 20;

// The PNG in memory, so that writing it to the file can be checked byte for
// byte. The buffer holds the worst case: every row unfiltered and stored
// uncompressed, plus the chunk and block headers.
bool encodePNG(const Image& image, std::vector<uint8_t>& png, std::string& error) {
  if (image.width <= 0 || image.height <= 0) return false;
  const size_t raw = size_t(image.height) * (size_t(image.width) * 4 + 1);
  const size_t most = raw + raw / 100 + 4096;
  if (most > size_t(INT32_MAX)) return false;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                         32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  png.resize(most);
  SDL_RWops* out = SDL_RWFromMem(png.data(), int(most));
  bool encoded = out && IMG_SavePNG_RW(surface, out, 0) == 0;
  if (encoded) {
    const Sint64 size = SDL_RWtell(out);
    encoded = size > 0 && size_t(size) < most;
    png.resize(encoded ? size_t(size) : 0);
  }
  if (!encoded) error = std::string("cannot encode it: ") + IMG_GetError();
  if (out) SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return encoded;
}

}  // namespace

std::optional<Image> SdlImageCodec::decodeFile(const FileUtils& files, const std::string& path) {
  std::string bytes;
  if (!files.readAsset(path, bytes, kMostPictureFileBytes)) return std::nullopt;
  return decodeMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::optional<Image> SdlImageCodec::decodeMemory(const uint8_t* data, size_t size) {
  if (!data || size == 0 || size > size_t(INT32_MAX)) return std::nullopt;
  // Bytes from a host's asset reader were not looked at before: a picture
  // too large, or a frame of it, is refused here, before SDL_image makes room
  // for its pixels. Only the formats whose sizes are read that way are
  // decoded, each by its own loader, so no other loader guesses at them.
  const std::optional<PictureFormat> format = pictureFormat(data, size);
  if (!format || !pictureSizeFromHeader(data, size) || !declaredSizeProblem(data, size).empty())
    return std::nullopt;
  SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
  if (!rw) return std::nullopt;
  SDL_Surface* surface = nullptr;
  switch (*format) {
    case PictureFormat::Png:
      surface = IMG_LoadPNG_RW(rw);
      break;
    case PictureFormat::Jpeg:
      surface = IMG_LoadJPG_RW(rw);
      break;
    case PictureFormat::Gif:
      surface = IMG_LoadGIF_RW(rw);
      break;
    case PictureFormat::Bmp:
      surface = IMG_LoadBMP_RW(rw);
      break;
  }
  SDL_RWclose(rw);
  return takeSurfaceAsImage(surface);
}

void SdlImageCodec::endThread() {
  SDL_TLSCleanup();
}

bool SdlImageCodec::writePNG(const Image& image, const std::string& path) {
  std::vector<uint8_t> png;
  std::string error = "no picture to encode";
  if (!encodePNG(image, png, error) ||
      !writeWholeFile(path, png.data(), png.size(), ExistingFile::Replace, error)) {
    log("Cannot write \"%s\": %s", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

}  // namespace engine::sdl
