// A window whose frames the engine's software device draws: what the window
// system is handed is the drawn frame, pixel for pixel and in the right colour
// order. SDL's dummy video driver stands in for the display and writes each
// shown frame to a BMP file in the current folder.
#include <unistd.h>

#include <filesystem>

#include "engine/platform/file_utils.h"
#include "engine/sdl/sdl_image_codec.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class SoftwareWindowTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    folder = fs::temp_directory_path() / ("pobblewick-window-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    previous = fs::current_path();
    fs::current_path(folder);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
    backend.reset();
    sdl::BackendOptions options;
    options.audio = false;
    options.softwareWindow = true;
    options.frameSize = {64, 48};
    options.designSize = {128, 96};
    options.logSink = collectLines();
    backend = std::make_unique<sdl::SdlBackend>(options);
    engine->plugIn(backend.get());
    ASSERT_TRUE(backend->ok());
    director().runWithScene(Scene::create(*engine));
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
    fs::current_path(previous);
    fs::remove_all(folder);
  }

  // The frames the window system was handed, oldest first.
  std::vector<Image> shownFrames() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Image> frames;
    sdl::SdlImageCodec codec;
    for (const fs::path& file : files)
      if (std::optional<Image> frame = codec.decodeFile(FileUtils(), file.string())) frames.push_back(*frame);
    return frames;
  }

  fs::path folder, previous;
};

TEST_F(SoftwareWindowTest, TheWindowShowsTheDrawnFrameInItsOwnColours) {
  EXPECT_EQ(backend->rendererName(), "engine software");
  EXPECT_FALSE(backend->hasVsync());
  // Red, green and blue side by side on a grey ground: a swapped channel shows.
  Color4B colours[] = {{230, 30, 20, 255}, {20, 200, 40, 255}, {30, 40, 220, 255}};
  for (int i = 0; i < 3; ++i) {
    Sprite* bar =
        Sprite::createWithTexture(*engine, flatTexture("bar" + std::to_string(i), colours[i], 32, 64));
    bar->setPosition({24.0f + 40.0f * float(i), 48.0f});
    scene()->addChild(bar);
  }
  const Image drawn = drawFrame();
  backend->present();

  // The window shows black once when it is made, then the frame.
  const std::vector<Image> shown = shownFrames();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(colorNear(pixelAt(shown.front(), 32, 24), {0, 0, 0, 255}, 0));
  const Image& window = shown.back();
  ASSERT_EQ(window.width, 64);
  ASSERT_EQ(window.height, 48);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(colorNear(pixelAt(window, 12 + 20 * i, 24), colours[i], 0)) << i;
  int differing = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      Color4B a = pixelAt(window, x, y), b = pixelAt(drawn, x, y);
      differing += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace engine::testing
