// Pictures that cannot be used, through the real decoder: each is the
// placeholder with one log line, and nothing else is left behind (run under
// the sanitizers, a thread that kept SDL's error text would fail the leak
// check at exit).
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/file_utils.h"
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

}  // namespace
}  // namespace engine::testing
