// Pictures that cannot be used, through the real decoder: each is the
// placeholder with one log line, and nothing else is left behind (run under
// the sanitizers, a thread that kept SDL's error text would fail the leak
// check at exit).
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/file_utils.h"
#include "engine/render/picture_header.h"
#include "engine/sdl/sdl_image_codec.h"
#include "sdl_fixture.h"
#include "tests/engine/child_memory.h"
#include "tests/engine/picture_headers.h"

namespace engine::testing {
namespace {

class DamagedPicturesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("damaged-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine->files().setSearchPaths({dir.string()});
  }
  void TearDown() override {
    cache().setBackgroundDecoding(false);
    HeadlessTest::TearDown();
    engine->files().setSearchPaths({});
    std::filesystem::remove_all(dir);
  }
  TextureCache& cache() { return engine->textures(); }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }

  std::filesystem::path dir;
};

const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

TEST_F(DamagedPicturesTest, AnUnusablePictureCostsOneLogLineInTheBackgroundOrNot) {
  write("damaged.png", kPngSignature + std::string(40, '\x07'));
  write("empty.png", "");
  // Told by its header: nothing of it is decoded.
  write("huge.png", pngHeader(20000, 20000) + std::string(100, '\0'));
  for (bool background : {true, false}) {
    cache().removeAll();
    logLines.clear();
    cache().setBackgroundDecoding(background);
    for (const char* name : {"damaged.png", "empty.png", "huge.png"}) {
      SCOPED_TRACE(name);
      cache().preloadInBackground(name);
      EXPECT_TRUE(cache().addImage(name)->isPlaceholder());
      EXPECT_TRUE(Sprite::create(*engine, name)->getTexture()->isPlaceholder());
      EXPECT_EQ(logLinesContaining(name), 1u);
    }
    EXPECT_EQ(logLinesContaining("20000 x 20000"), 1u);
  }
}

TEST_F(DamagedPicturesTest, TheDecoderRefusesFromTheHeaderEvenAPictureItCouldDecode) {
  sdl::SdlImageCodec codec;
  for (int width : {kMaxPictureSide, kMaxPictureSide + 1}) {
    SCOPED_TRACE(width);
    Image line;
    line.width = width;
    line.height = 1;
    line.rgba.assign(size_t(width) * 4, 128);
    const std::string name = "line" + std::to_string(width) + ".png";
    ASSERT_TRUE(codec.writePNG(line, (dir / name).string()));
    std::ifstream in(dir / name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<Image> decoded =
        codec.decodeMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(decoded.has_value(), width <= kMaxPictureSide);
  }
}

// A 10 x 10 GIF whose one frame claims the given size, with 2 bytes of
// image data: 29 bytes in all.
std::string gifWithFrame(uint32_t side) {
  return "GIF89a" + littleEndianBytes(10, 2) + littleEndianBytes(10, 2) + std::string(3, '\0') + "," +
         std::string(4, '\0') + littleEndianBytes(side, 2) + littleEndianBytes(side, 2) +
         std::string("\0\x02\x02\x44\x01\0;", 7);
}

// Screen, two-colour table, a transparency extension, the frame and its data.
constexpr char kOnePixelGif[] =
    "GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0!\xf9\x04\x01\0\0\0\0,"
    "\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;";

TEST_F(DamagedPicturesTest, OnlyTheFormatsWhoseEveryFrameIsMeasuredAreDecoded) {
  const struct {
    const char* name;
    std::string bytes;
    int decodedWidth;  // 0: refused
  } cases[] = {
      {"a 1 x 1 GIF", std::string(kOnePixelGif, sizeof kOnePixelGif - 1), 1},
      {"a 2 x 1 BMP",
       "BM" + littleEndianBytes(62, 4) + std::string(4, '\0') + littleEndianBytes(54, 4) +
           littleEndianBytes(40, 4) + littleEndianBytes(2, 4) + littleEndianBytes(1, 4) +
           littleEndianBytes(1, 2) + littleEndianBytes(24, 2) + std::string(4, '\0') +
           littleEndianBytes(8, 4) + std::string(16, '\0') + std::string(6, '\x7f') + std::string(2, '\0'),
       2},
      {"a 10 x 10 GIF with a 60000 x 60000 frame", gifWithFrame(60000), 0},
      {"a PNM, which SDL_image could decode", "P6\n2 2\n255\n" + std::string(12, '\x40'), 0},
  };
  sdl::SdlImageCodec codec;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Image> decoded =
        codec.decodeMemory(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
    EXPECT_EQ(decoded ? decoded->width : 0, c.decodedWidth);
  }
}

TEST_F(DamagedPicturesTest, AGifFrameLargerThanItsScreenIsAPlaceholderWithinAFewMegabytes) {
  // The frame of 8000 x 8000 is one the decoder would find room for.
  for (uint32_t side : {60000u, 8000u}) {
    SCOPED_TRACE(side);
    write("frame.gif", gifWithFrame(side));
    cache().removeAll();
    // The child's exit code: the MiB its peak grew by, and 128 when the
    // picture is not the placeholder with its one line.
    const int code = exitCodeInChild([this] {
      // Against a runaway decode: it fails instead of taking the machine.
      limitAddressSpaceGrowth(size_t(1) << 30);
      const long before = statusKiB("VmHWM");
      const bool placeholder = cache().addImage("frame.gif")->isPlaceholder();
      const long grown = std::min((statusKiB("VmHWM") - before) / 1024, 127L);
      return int(grown) | (placeholder && logLinesContaining("frame 1 is") == 1 ? 0 : 128);
    });
    EXPECT_EQ(code & 128, 0) << "not the placeholder with its one line";
    // A decode that took the frame at its word would need 256 MiB or more;
    // the rest of the bound is the allocator's noise (the sanitizers'
    // quarantine, the software device's threads at work while the child forks).
    EXPECT_LE(code & 127, 8) << "MiB more at the peak";
  }
}

// One picture in memory, the way a host's packaged assets are read.
class OnePictureReader : public AssetReader {
 public:
  explicit OnePictureReader(std::string bytes) : bytes_(std::move(bytes)) {}
  std::string locate(const std::string& name) const override {
    return name == "huge.png" ? "mem:" + name : "";
  }
  bool read(const std::string&, std::string& contents, size_t maxBytes) const override {
    ++reads;
    if (bytes_.size() > maxBytes) return false;
    contents = bytes_;
    return true;
  }
  mutable int reads = 0;

 private:
  std::string bytes_;
};

TEST_F(DamagedPicturesTest, APictureTooLargeFromAHostsReaderIsRefusedBeforeDecoding) {
  // A real picture's pixels would follow; SDL_image would make room for
  // 20000 x 20000 of them first.
  OnePictureReader reader(pngHeader(20000, 20000) + std::string(100, '\0'));
  engine->files().setAssetReader(&reader);
  EXPECT_TRUE(cache().addImage("huge.png")->isPlaceholder());
  engine->files().setAssetReader(nullptr);
  EXPECT_EQ(reader.reads, 1);
  EXPECT_EQ(logLinesContaining("huge.png"), 1u);
}

}  // namespace
}  // namespace engine::testing
