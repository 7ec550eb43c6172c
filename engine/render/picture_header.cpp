/*
 * Reads a picture's declared width and height from its leading bytes, without decoding, and words
 * a refusal when they are out of range. The signature picks the format, and the format picks the
 * byte offsets and byte order. A GIF then has its blocks walked too, since each frame declares a
 * size of its own. An empty string means no problem was found, which includes bytes that give no
 * size at all.
 */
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
  // Starts past the two-byte start marker FF D8, then hops from segment to segment until a frame
  // header gives the size.
  size_t at = 2;
  while (at + 4 <= size) {
    if (d[at] != 0xFF) return std::nullopt;
    const uint8_t marker = d[at + 1];
    if (marker == 0xFF) {  // padding before a marker
      ++at;
      continue;
    }
    // These markers stand alone, with no length after them to hop over.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker: 16 here moves on by 18 in all.
    const size_t length = bigEndian(d + at + 2, 2);
    if (length < 2) return std::nullopt;
    // Start of frame: every SOFn but DHT (C4), JPG (C8) and DAC (CC).
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      // Marker, length and one precision byte come first, then height at 5 and width at 7, two
      // bytes each.
      if (at + 9 > size) return std::nullopt;
      return sized(bigEndian(d + at + 7, 2), bigEndian(d + at + 5, 2));
    }
    at += 2 + length;
  }
  return std::nullopt;
}

bool withinSides(PictureSize size) {
  return size.width > 0 && size.height > 0 && size.width <= kMaxPictureSide && size.height <= kMaxPictureSide;
}

std::string measured(PictureSize size) {
  return std::to_string(size.width) + " x " + std::to_string(size.height) + ", not 1 to " +
         std::to_string(kMaxPictureSide) + " a side";
}

// A GIF's blocks after its logical screen: each image descriptor is a frame
// the decoder makes room for. The walk ends at the trailer or where the bytes
// end.
class GifFrames {
 public:
  GifFrames(const uint8_t* d, size_t size) : d_(d), size_(size) {}

  std::string problem() {
    // The caller has checked for 13 bytes, so the flags at offset 10 can be read; their top bit
    // says a colour table follows.
    at_ = 13;
    if (d_[10] & 0x80) at_ += colourTableBytes(d_[10]);
    uint64_t bytes = 0;
    int frames = 0;
    while (at_ < size_) {
      const uint8_t block = d_[at_++];
      if (block == 0x3B) return "";  // the trailer
      if (block == 0x21) {           // an extension: its label, then data blocks
        ++at_;
        skipDataBlocks();
        continue;
      }
      if (block != 0x2C) return "it has a block of no known kind (" + std::to_string(block) + ")";
      if (at_ + 9 > size_) return "";
      const PictureSize size = sized(littleEndian(d_ + at_ + 4, 2), littleEndian(d_ + at_ + 6, 2));
      ++frames;
      if (!withinSides(size)) return "its frame " + std::to_string(frames) + " is " + measured(size);
      // Both sides are at most 4096 by now, so the sum can't overflow: one frame of 4096 x 4096 is
      // exactly the 64 MiB allowed, and any further frame is refused.
      bytes += uint64_t(size.width) * uint64_t(size.height) * 4;
      if (bytes > kMostPictureBytes)
        return "its " + std::to_string(frames) + " frames need " + std::to_string(bytes >> 20) +
               " MiB, more than " + std::to_string(kMostPictureBytes >> 20) + " MiB";
      const uint8_t flags = d_[at_ + 8];
      at_ += 9;
      if (flags & 0x80) at_ += colourTableBytes(flags);
      ++at_;  // the smallest code size, then the image data blocks
      skipDataBlocks();
    }
    return "";
  }

 private:
  // The low three bits n mean 2^(n+1) colours of three bytes: 7 gives 3 << 8 = 768.
  static size_t colourTableBytes(uint8_t flags) { return 3u << ((flags & 7) + 1); }
  void skipDataBlocks() {
    while (at_ < size_) {
      const uint8_t length = d_[at_++];
      if (length == 0) return;
      // This may step past size_; both loops test at_ before reading, so a block cut short just
      // ends the walk.
      at_ += length;
    }
  }

  const uint8_t* d_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

std::optional<PictureFormat> pictureFormat(const uint8_t* d, size_t size) {
  if (!d) return std::nullopt;
  if (size >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0) return PictureFormat::Png;
  if (size >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return PictureFormat::Jpeg;
  if (size >= 6 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0))
    return PictureFormat::Gif;
  if (size >= 2 && d[0] == 'B' && d[1] == 'M') return PictureFormat::Bmp;
  return std::nullopt;
}

std::optional<PictureSize> pictureSizeFromHeader(const uint8_t* d, size_t size) {
  const std::optional<PictureFormat> format = pictureFormat(d, size);
  if (!format) return std::nullopt;
  switch (*format) {
    case PictureFormat::Png:
      // The 8-byte signature, chunk length and chunk type put the width at 16 and the height at
      // 20.
      if (size < 24 || std::memcmp(d + 12, "IHDR", 4) != 0) return std::nullopt;
      return sized(bigEndian(d + 16, 4), bigEndian(d + 20, 4));
    case PictureFormat::Jpeg:
      return jpegSize(d, size);
    case PictureFormat::Gif:
      if (size < 10) return std::nullopt;
      return sized(littleEndian(d + 6, 2), littleEndian(d + 8, 2));
    case PictureFormat::Bmp: {
      if (size < 26) return std::nullopt;
      const uint32_t header = littleEndian(d + 14, 4);
      // The 12-byte header stores its sides in 16 bits, the others in 32.
      if (header == 12) return sized(littleEndian(d + 18, 2), littleEndian(d + 20, 2));
      // The height is negative for pictures stored top row first.
      const auto height = int32_t(littleEndian(d + 22, 4));
      // Widened before negating, because -2147483648 has no positive int32_t; a stored -600 gives
      // 600.
      return sized(littleEndian(d + 18, 4), height < 0 ? -int64_t(height) : height);
    }
  }
  return std::nullopt;
}

std::string sizeProblem(PictureSize size) {
  return withinSides(size) ? "" : "it is " + measured(size);
}

std::string declaredSizeProblem(const uint8_t* d, size_t size) {
  const std::optional<PictureSize> picture = pictureSizeFromHeader(d, size);
  if (!picture) return "";
  if (std::string problem = sizeProblem(*picture); !problem.empty()) return problem;
  // The logical screen and its flags take the first 13 bytes.
  if (pictureFormat(d, size) == PictureFormat::Gif && size >= 13) return GifFrames(d, size).problem();
  return "";
}

std::string fileSizeProblem(const FileUtils& files, const std::string& location) {
  std::string head;
  // A failed read also gives "", so an empty result doesn't show that the file was readable.
  if (!files.readAssetStart(location, head, kPictureHeaderBytes)) return "";
  return declaredSizeProblem(reinterpret_cast<const uint8_t*>(head.data()), head.size());
}

}  // namespace engine
