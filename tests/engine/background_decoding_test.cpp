#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/file_utils.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

// Decodes any file as a picture 10 wide and as tall as the file is long,
// slowly, from whatever thread calls it.
class SlowDecoder : public ImageDecoder {
 public:
  std::optional<Image> decodeFile(const std::string& path) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ++calls;
    Image image;
    image.width = 10;
    image.height = int(std::filesystem::file_size(path));
    image.rgba.assign(size_t(image.width) * image.height * 4, 255);
    return image;
  }
  std::optional<Image> decodeMemory(const uint8_t*, size_t) override { return std::nullopt; }
  std::atomic<int> calls{0};
};

class BackgroundDecodingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("decoding-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (int i = 1; i <= 4; ++i)
      std::ofstream(dir / ("p" + std::to_string(i) + ".png")) << std::string(size_t(i), 'x');
    FileUtils::instance().setSearchPaths({dir.string()});
    cache().setDecoder(&decoder);
    cache().setBackgroundDecoding(true);
  }
  void TearDown() override {
    cache().removeAll();
    cache().setBackgroundDecoding(false);
    cache().setDecoder(nullptr);
    EngineTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  static TextureCache& cache() { return director().getTextureCache(); }

  std::filesystem::path dir;
  SlowDecoder decoder;
};

TEST_F(BackgroundDecodingTest, PicturesDecodeOffTheMainThreadAndBecomeTexturesAFewAFrame) {
  for (int i = 1; i <= 4; ++i) cache().preloadInBackground("p" + std::to_string(i) + ".png");
  EXPECT_EQ(cache().backgroundLoadsPending(), 4u);
  EXPECT_EQ(cache().find("p1.png"), nullptr);
  int made = 0;
  for (int tries = 0; tries < 5000 && made < 4; ++tries) {
    const int now = cache().finishBackgroundLoads(1);
    EXPECT_LE(now, 1);
    made += now;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(made, 4);
  EXPECT_EQ(cache().backgroundLoadsPending(), 0u);
  EXPECT_EQ(cache().find("p3.png")->height(), 3);
  EXPECT_EQ(decoder.calls, 4);
}

TEST_F(BackgroundDecodingTest, AskingForAPictureStillDecodingWaitsForItAndDecodesItOnce) {
  cache().preloadInBackground("p2.png");
  cache().preloadInBackground("p2.png");
  Sprite* sprite = Sprite::create("p2.png");
  EXPECT_EQ(sprite->getContentSize(), Size(10, 2));
  EXPECT_EQ(cache().backgroundLoadsPending(), 0u);
  EXPECT_EQ(decoder.calls, 1);
}

TEST_F(BackgroundDecodingTest, AMissingPictureIsThePlaceholderAtOnce) {
  cache().preloadInBackground("missing.png");
  EXPECT_EQ(cache().backgroundLoadsPending(), 0u);
  EXPECT_TRUE(cache().find("missing.png")->isPlaceholder());
}

}  // namespace
}  // namespace engine::testing
