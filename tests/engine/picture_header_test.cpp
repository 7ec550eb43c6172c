#include "engine/render/picture_header.h"

#include <gtest/gtest.h>

#include "picture_headers.h"

namespace engine::testing {
namespace {

std::string jpegHeader(uint32_t width, uint32_t height, size_t metadataBytes) {
  std::string out("\xFF\xD8", 2);
  // An APP1 segment of metadata, then a table, then the frame.
  out += std::string("\xFF\xE1", 2) + bigEndianBytes(uint32_t(metadataBytes + 2), 2) +
         std::string(metadataBytes, 'm');
  out += std::string("\xFF\xDB", 2) + bigEndianBytes(67, 2) + std::string(65, 't');
  out += std::string("\xFF\xC2", 2) + bigEndianBytes(17, 2) + "\x08" + bigEndianBytes(height, 2) +
         bigEndianBytes(width, 2) + "\x03";
  return out;
}

std::string bmpHeader(uint32_t width, int32_t height) {
  return "BM" + std::string(12, '\0') + littleEndianBytes(40, 4) + littleEndianBytes(width, 4) +
         littleEndianBytes(uint32_t(height), 4);
}

TEST(PictureHeaderTest, TheSizeIsReadFromTheHeaderOfEachFormatAndRefusedBeyondTheLongestSide) {
  const struct {
    const char* name;
    std::string bytes;
    bool known;
    PictureSize size;
    bool refused;
  } cases[] = {
      {"PNG", pngHeader(1280, 720), true, {1280, 720}, false},
      {"huge PNG", pngHeader(20000, 20000), true, {20000, 20000}, true},
      {"PNG past int", pngHeader(0xFFFFFFFFu, 2), true, {INT32_MAX, 2}, true},
      {"empty PNG", pngHeader(0, 16), true, {0, 16}, true},
      {"cut-off PNG", pngHeader(64, 64).substr(0, 20), false, {}, false},
      {"JPEG after metadata", jpegHeader(800, 600, 3000), true, {800, 600}, false},
      {"huge JPEG", jpegHeader(65535, 65535, 10), true, {65535, 65535}, true},
      {"cut-off JPEG", jpegHeader(800, 600, 3000).substr(0, 2000), false, {}, false},
      {"GIF", "GIF89a" + littleEndianBytes(5000, 2) + littleEndianBytes(10, 2), true, {5000, 10}, true},
      {"BMP stored top row first", bmpHeader(4096, -4096), true, {4096, 4096}, false},
      {"BMP", bmpHeader(4097, 3), true, {4097, 3}, true},
      {"unknown format", std::string(64, 'x'), false, {}, false},
      {"nothing", "", false, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
    const std::optional<PictureSize> size = pictureSizeFromHeader(data, c.bytes.size());
    ASSERT_EQ(size.has_value(), c.known);
    if (!size) continue;
    EXPECT_EQ(size->width, c.size.width);
    EXPECT_EQ(size->height, c.size.height);
    EXPECT_EQ(!sizeProblem(*size).empty(), c.refused) << sizeProblem(*size);
  }
}

}  // namespace
}  // namespace engine::testing
