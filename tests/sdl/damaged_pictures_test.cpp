// Pictures that cannot be used, through the real decoder: each is the
// placeholder with one log line, and nothing else is left behind (run under
// the sanitizers, a thread that kept SDL's error text would fail the leak
// check at exit).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/file_utils.h"
#include "engine/render/picture_header.h"
#include "engine/sdl/sdl_image_codec.h"
#include "sdl_fixture.h"
#include "tests/engine/picture_headers.h"

namespace engine::testing {
namespace {

class DamagedPicturesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("damaged-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    FileUtils::instance().setSearchPaths({dir.string()});
  }
  void TearDown() override {
    cache().setBackgroundDecoding(false);
    HeadlessTest::TearDown();
    FileUtils::instance().setSearchPaths({});
    std::filesystem::remove_all(dir);
  }
  static TextureCache& cache() { return director().getTextureCache(); }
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
      EXPECT_TRUE(Sprite::create(name)->getTexture()->isPlaceholder());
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
  FileUtils::instance().setAssetReader(&reader);
  EXPECT_TRUE(cache().addImage("huge.png")->isPlaceholder());
  FileUtils::instance().setAssetReader(nullptr);
  EXPECT_EQ(reader.reads, 1);
  EXPECT_EQ(logLinesContaining("huge.png"), 1u);
}

}  // namespace
}  // namespace engine::testing
