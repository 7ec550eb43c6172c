#include "engine/render/picture_header.h"

#include <cstring>

#include "engine/platform/file_utils.h"

namespace engine {
namespace {

uint32_t bigEndian(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

uint32_t littleEndian(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// Sides beyond int are reported as the largest int: refused all the same.
PictureSize sized(uint64_t width, uint64_t height) {
  auto side = [](uint64_t v) { return v > uint64_t(INT32_MAX) ? INT32_MAX : int(v); };
  return {side(width), side(height)};
}

std::optional<PictureSize> jpegSize(const uint8_t* d, size_t size) {
  size_t at = 2;
  while (at + 4 <= size) {
    if (d[at] != 0xFF) return std::nullopt;
    const uint8_t marker = d[at + 1];
    if (marker == 0xFF) {  // padding before a marker
      ++at;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    const size_t length = bigEndian(d + at + 2, 2);
    if (length < 2) return std::nullopt;
    // Start of frame: every SOFn but DHT (C4), JPG (C8) and DAC (CC).
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (at + 9 > size) return std::nullopt;
      return sized(bigEndian(d + at + 7, 2), bigEndian(d + at + 5, 2));
    }
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> pictureSizeFromHeader(const uint8_t* d, size_t size) {
  if (!d) return std::nullopt;
  if (size >= 24 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(d + 12, "IHDR", 4) == 0)
    return sized(bigEndian(d + 16, 4), bigEndian(d + 20, 4));
  if (size >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return jpegSize(d, size);
  if (size >= 10 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0))
    return sized(littleEndian(d + 6, 2), littleEndian(d + 8, 2));
  if (size >= 26 && d[0] == 'B' && d[1] == 'M') {
    const uint32_t header = littleEndian(d + 14, 4);
    if (header == 12) return sized(littleEndian(d + 18, 2), littleEndian(d + 20, 2));
    // The height is negative for pictures stored top row first.
    const auto height = int32_t(littleEndian(d + 22, 4));
    return sized(littleEndian(d + 18, 4), height < 0 ? -int64_t(height) : height);
  }
  return std::nullopt;
}

std::string sizeProblem(PictureSize size) {
  if (size.width > 0 && size.height > 0 && size.width <= kMaxPictureSide && size.height <= kMaxPictureSide)
    return "";
  return "it is " + std::to_string(size.width) + " x " + std::to_string(size.height) + ", not 1 to " +
         std::to_string(kMaxPictureSide) + " a side";
}

std::string fileSizeProblem(const std::string& location) {
  std::string head;
  if (!FileUtils::instance().readAssetStart(location, head, kPictureHeaderBytes)) return "";
  const std::optional<PictureSize> size =
      pictureSizeFromHeader(reinterpret_cast<const uint8_t*>(head.data()), head.size());
  return size ? sizeProblem(*size) : "";
}

}  // namespace engine
