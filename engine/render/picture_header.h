// The size a picture says it has, read from its first bytes before anything is
// decoded, so that a picture too large to be worth its memory is refused
// without being unpacked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The longest side a picture may have (the game's largest is 1280).
constexpr int kMaxPictureSide = 4096;
// How much of a file is read to find its size.
constexpr size_t kPictureHeaderBytes = 256u << 10;

struct PictureSize {
  int width = 0;
  int height = 0;
};

// PNG, JPEG, GIF and BMP headers; null for any other format, or when the
// bytes end before the size.
std::optional<PictureSize> pictureSizeFromHeader(const uint8_t* data, size_t size);

// Why a picture of that size is refused, or "" when it is not.
std::string sizeProblem(PictureSize size);

// The same for the start of a file in the asset folders ("" when its size
// cannot be read that way: the decoder and the decoded size are the checks
// then).
std::string fileSizeProblem(const std::string& location);

}  // namespace engine
