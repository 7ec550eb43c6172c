// The size a picture says it has, read from its first bytes before anything is
// decoded, so that a picture too large to be worth its memory is refused
// without being unpacked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class FileUtils;

// The longest side a picture may have (the game's largest is 1280).
constexpr int kMaxPictureSide = 4096;
// The pixels the frames of one picture file may ask the decoder for
// together: one frame of the longest side each way.
constexpr uint64_t kMostPictureBytes = uint64_t(kMaxPictureSide) * kMaxPictureSide * 4;
// How much of a file is read to find its size.
constexpr size_t kPictureHeaderBytes = 256u << 10;

struct PictureSize {
  int width = 0;
  int height = 0;
};

// The formats whose sizes are read here: the only ones the decoder is given.
enum class PictureFormat { Png, Jpeg, Gif, Bmp };

// Told by the signature alone.
std::optional<PictureFormat> pictureFormat(const uint8_t* data, size_t size);

// PNG, JPEG, GIF and BMP headers; null for any other format, or when the
// bytes end before the size.
std::optional<PictureSize> pictureSizeFromHeader(const uint8_t* data, size_t size);

// Why a picture of that size is refused, or "" when it is not.
std::string sizeProblem(PictureSize size);

// Why a picture that starts with these bytes is refused from every size they
// declare: the picture's own and, in a GIF, each frame's, every one within
// the longest side and the frames together within kMostPictureBytes. ""
// when they fit, or when the format or its size cannot be read from them; a
// GIF cut short is judged by the frames it holds, and one with a block of no
// known kind is refused.
std::string declaredSizeProblem(const uint8_t* data, size_t size);

// The same for the start of a file in the asset folders of files.
std::string fileSizeProblem(const FileUtils& files, const std::string& location);

}  // namespace engine
