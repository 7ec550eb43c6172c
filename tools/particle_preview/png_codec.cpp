/*
 * Turns PNG bytes into RGBA pixels and back. decode walks the chunks to gather header, palette and
 * compressed data, inflates that data into filtered rows, has unfilter restore them in place, then
 * expands each pixel to four bytes. readFile loads a whole file and hands it to decode. writeFile
 * goes the other way with one fixed format, using appendChunk to frame each piece. Rejected input
 * gives an empty optional, and no state is kept between calls.
 */
#include "tools/particle_preview/png_codec.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace pngcodec {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kMaxSide = 8192;

uint32_t be32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void putBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

int channelsOf(uint8_t colorType) {
  switch (colorType) {
    case 0:
      return 1;  // grey
    case 2:
      return 3;  // RGB
    case 3:
      return 1;  // palette
    case 4:
      return 2;  // grey and alpha
    case 6:
      return 4;  // RGBA
    default:
      return 0;
  }
}

// Predicts a byte from left a, above b and upper-left c by picking whichever is nearest to a + b -
// c. Ties go to a, then b; another order would restore different bytes. With 10, 20 and 12 the
// estimate is 18 and the distances are 8, 2 and 6, so b wins.
uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes the per-row filters in place; false on an unknown filter.
bool unfilter(std::vector<uint8_t>& raw, uint32_t width, uint32_t height, int bpp) {
  const size_t stride = size_t(width) * bpp;
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = raw.data() + y * (stride + 1);
    const uint8_t filter = row[0];
    uint8_t* cur = row + 1;
    // Points past the filter byte of the row above, which is already restored by now. Predictions
    // use restored bytes, so rows must run top down and bytes left to right.
    const uint8_t* prev = y > 0 ? cur - (stride + 1) : nullptr;
    for (size_t x = 0; x < stride; ++x) {
      const int a = x >= size_t(bpp) ? cur[x - bpp] : 0;
      const int b = prev ? prev[x] : 0;
      const int c = prev && x >= size_t(bpp) ? prev[x - bpp] : 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          cur[x] = uint8_t(cur[x] + a);
          break;
        case 2:
          cur[x] = uint8_t(cur[x] + b);
          break;
        case 3:
          cur[x] = uint8_t(cur[x] + (a + b) / 2);
          break;
        case 4:
          cur[x] = uint8_t(cur[x] + paeth(a, b, c));
          break;
        default:
          return false;
      }
    }
  }
  return true;
}

void appendChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  putBe32(out, uint32_t(body.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  // The checksum spans type and body but not the length, hence start is taken after the length is
  // written.
  putBe32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

}  // namespace

std::optional<engine::Image> decode(const uint8_t* data, size_t size) {
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return std::nullopt;
  uint32_t width = 0, height = 0;
  uint8_t colorType = 0;
  std::vector<uint8_t> palette, paletteAlpha, packed;
  for (size_t at = 8; at + 12 <= size;) {
    const uint32_t length = be32(data + at);
    // The loop condition guarantees 12 bytes for length, type and checksum, so this subtraction
    // cannot wrap and the body stays inside the buffer.
    if (length > size - at - 12) return std::nullopt;
    const uint8_t* type = data + at + 4;
    const uint8_t* body = data + at + 8;
    if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
      width = be32(body);
      height = be32(body + 4);
      colorType = body[9];
      if (body[8] != 8 || body[12] != 0 || channelsOf(colorType) == 0) return std::nullopt;
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      palette.assign(body, body + length);
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      paletteAlpha.assign(body, body + length);
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // The compressed stream may be split over several IDAT chunks at arbitrary points, so the
      // pieces are joined before inflating.
      packed.insert(packed.end(), body, body + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    at += 12 + length;
  }
  // A missing IHDR leaves both sides zero and ends here too. The cap holds the buffer below to
  // 8192 rows of 32769 bytes.
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  const int bpp = channelsOf(colorType);
  std::vector<uint8_t> raw((size_t(width) * bpp + 1) * height);
  uLongf rawSize = uLongf(raw.size());
  // rawSize goes in as the capacity and comes back as the bytes produced, so the comparison
  // catches a stream that holds too few rows.
  if (uncompress(raw.data(), &rawSize, packed.data(), uLong(packed.size())) != Z_OK || rawSize != raw.size())
    return std::nullopt;
  if (!unfilter(raw, width, height, bpp)) return std::nullopt;

  engine::Image image;
  image.width = int(width);
  image.height = int(height);
  image.rgba.resize(size_t(width) * height * 4);
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* src = raw.data() + y * (size_t(width) * bpp + 1) + 1;
    for (uint32_t x = 0; x < width; ++x, src += bpp) {
      uint8_t* dst = image.pixel(int(x), int(y));
      switch (colorType) {
        case 0:
          dst[0] = dst[1] = dst[2] = src[0], dst[3] = 255;
          break;
        case 2:
          std::memcpy(dst, src, 3), dst[3] = 255;
          break;
        case 4:
          dst[0] = dst[1] = dst[2] = src[0], dst[3] = src[1];
          break;
        case 6:
          std::memcpy(dst, src, 4);
          break;
        case 3: {
          const size_t i = src[0];
          // Index 5 needs palette bytes 15 to 17, so it passes only with at least 18 bytes;
          // without a PLTE chunk every index fails.
          if (i * 3 + 2 >= palette.size()) return std::nullopt;
          std::memcpy(dst, &palette[i * 3], 3);
          // tRNS may be shorter than the palette; entries past its end are opaque.
          dst[3] = i < paletteAlpha.size() ? paletteAlpha[i] : 255;
          break;
        }
      }
    }
  }
  return image;
}

std::optional<engine::Image> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decode(bytes.data(), bytes.size());
}

bool writeFile(const engine::Image& image, const std::string& path) {
  const size_t stride = size_t(image.width) * 4;
  std::vector<uint8_t> raw;
  raw.reserve((stride + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), image.pixel(0, y), image.pixel(0, y) + stride);
  }
  std::vector<uint8_t> packed(compressBound(uLong(raw.size())));
  uLongf packedSize = uLongf(packed.size());
  if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6) != Z_OK) return false;
  packed.resize(packedSize);

  std::vector<uint8_t> out(kSignature, kSignature + 8);
  std::vector<uint8_t> header;
  putBe32(header, uint32_t(image.width));
  putBe32(header, uint32_t(image.height));
  // Bit depth 8, colour type 6 for RGBA, then zeros for compression method, filter method and no
  // interlacing, a combination decode accepts.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  appendChunk(out, "IHDR", header);
  appendChunk(out, "IDAT", packed);
  appendChunk(out, "IEND", {});
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  return bool(file);
}

}  // namespace pngcodec
