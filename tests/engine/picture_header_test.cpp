/*
 * Picture headers are built byte by byte and handed to the size checks, with no real picture
 * behind them. One test reads a single size with pictureSizeFromHeader and passes it to
 * sizeProblem; the other gives whole GIF streams to declaredSizeProblem, which has to walk from
 * block to block to find each frame. The GIF builders are joined end to end: a start, then
 * comments and frames, then a ';' as trailer.
 */
#include "engine/render/picture_header.h"

#include <gtest/gtest.h>

#include "picture_headers.h"

namespace engine::testing {
namespace {

// Each segment length counts its own two bytes, so metadata of 3000 bytes is written as 3002 and
// the 65 table bytes as 67. Lengths have 16 bits, which limits metadataBytes to 65533. In the
// frame segment the height comes before the width.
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

// The width starts at byte 18, after 14 bytes of file header and the 4 byte size of the next
// header. A negative height means the top row is stored first; the cast keeps its two's complement
// bits, and the reader must give back 4096 for -4096.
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
    // An unknown size leaves nothing to compare or refuse. That differs from a size of 0 x 16,
    // which is read successfully and then refused.
    if (!size) continue;
    EXPECT_EQ(size->width, c.size.width);
    EXPECT_EQ(size->height, c.size.height);
    EXPECT_EQ(!sizeProblem(*size).empty(), c.refused) << sizeProblem(*size);
  }
}

// GIF pieces. Colour tables and extension data are filled with trailer bytes,
// so a walk that fails to step over them stops early and sees no frame.
std::string colourTable(int bits) {
  // A table has 2 to the power of bits colours of three bytes each: 12 bytes for 2 bits, 768 for
  // 8.
  return std::string(size_t(3) << bits, ';');
}

std::string gifStart(uint32_t width, uint32_t height, int tableBits = 0) {
  // The top bit says a colour table follows, and the low three bits hold its bits less one, so 8
  // gives 0x87 and 2 gives 0x81. Zero stands for no table.
  const char flags = tableBits ? char(0x80 | (tableBits - 1)) : '\0';
  return "GIF89a" + littleEndianBytes(width, 2) + littleEndianBytes(height, 2) + flags +
         std::string(2, '\0') + (tableBits ? colourTable(tableBits) : "");
}

std::string gifFrame(uint32_t width, uint32_t height, int tableBits = 0) {
  const char flags = tableBits ? char(0x80 | (tableBits - 1)) : '\0';
  std::string frame(1, ',');
  frame.append(4, '\0');
  frame += littleEndianBytes(width, 2);
  frame += littleEndianBytes(height, 2);
  frame += flags;
  if (tableBits) frame += colourTable(tableBits);
  // A code size of 2, then two data blocks, each led by its length: three bytes and two.
  frame += "\x02\x03;;;\x02;;";
  // The zero length block that ends the data is added as a single char, since appending a C string
  // would stop at the zero.
  frame += '\0';
  return frame;
}

const std::string kGifComment = std::string("!\xFE\x04;;;;\x01;\0", 10);

TEST(PictureHeaderTest, EveryFrameOfAGifIsJudgedBeforeItsPixelsAreAskedFor) {
  // There is no trailer yet, so cases can add frames or cut the stream short. Taking off five
  // bytes ends it inside the second frame's data, after its size has been read.
  const std::string twoFrames = gifStart(64, 64, 8) + kGifComment + gifFrame(64, 64, 2) + gifFrame(32, 16);
  const struct {
    const char* name;
    std::string bytes;
    const char* refusal;  // a part of the reason, or null when it fits
  } cases[] = {
      {"frames within their screen", twoFrames + ";", nullptr},
      {"a frame of the longest side", gifStart(10, 10) + gifFrame(4096, 4096) + ";", nullptr},
      {"a 10 x 10 screen with a 60000 x 60000 frame", gifStart(10, 10) + gifFrame(60000, 60000) + ";",
       "frame 1 is 60000 x 60000"},
      {"the large frame after tables and a comment", twoFrames + gifFrame(4097, 1) + ";",
       "frame 3 is 4097 x 1"},
      {"a frame with no pixels", gifStart(10, 10) + gifFrame(0, 10) + ";", "frame 1 is 0 x 10"},
      {"frames beyond the budget together",
       gifStart(4096, 4096) + gifFrame(4096, 4096) + gifFrame(1, 1) + ";", "2 frames need 64 MiB"},
      {"a screen beyond the longest side", gifStart(5000, 10) + gifFrame(10, 10) + ";", "5000 x 10"},
      {"cut short after a frame", twoFrames.substr(0, twoFrames.size() - 5), nullptr},
      {"a block of no known kind", gifStart(10, 10) + "x" + gifFrame(60000, 1) + ";", "no known kind"},
      {"a PNG, whose one size is its header's", pngHeader(64, 64), nullptr},
      {"an unknown format", std::string(64, ','), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string problem =
        declaredSizeProblem(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
    // Only part of the reason is looked for. In the budget case a 4096 x 4096 frame takes exactly
    // 64 MiB at four bytes a pixel, and the 1 x 1 frame adds the four bytes that go beyond it.
    if (c.refusal)
      EXPECT_NE(problem.find(c.refusal), std::string::npos) << problem;
    else
      EXPECT_EQ(problem, "");
  }
}

}  // namespace
}  // namespace engine::testing
