// Screenshot sharing: the running scene drawn at full height into a picture
// of the design size, saved as "ScreenShot.png", and the full path handed to
// the Java side from the save's completion call-back. A capturing device
// stands in for the renderer, so what was drawn into the picture is visible.
#include <deque>

#include "engine/render/render_device.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/framework/screenshot.h"
#include "game/menus/main_screen.h"
#include "tests/game/game_fixture.h"
#include "tests/game/screen_under_test.h"

namespace game::testing {
namespace {

// Records the size and the vertical reach of what is drawn off screen.
class CapturingDevice : public engine::RenderDevice {
 public:
  struct Target {
    int width, height;
    float lowestY = 1e9f, highestY = -1e9f;
  };

  void* createTexture(const engine::Image&) override { return this; }
  void destroyTexture(void*) override {}
  void drawQueue(const engine::RenderQueue& queue, engine::Size) override {
    if (!current_) return;
    for (const engine::Vertex& v : queue.vertices()) {
      current_->lowestY = std::min(current_->lowestY, v.position.y);
      current_->highestY = std::max(current_->highestY, v.position.y);
    }
  }
  int drawCallsThisFrame() const override { return 0; }
  void* createRenderTarget(int width, int height) override {
    return &targets.emplace_back(Target{width, height});
  }
  void setRenderTarget(void* target) override { current_ = static_cast<Target*>(target); }
  std::optional<engine::Image> readPixels() override {
    if (!current_) return std::nullopt;
    engine::Image image;
    image.width = current_->width;
    image.height = current_->height;
    image.rgba.assign(size_t(image.width) * size_t(image.height) * 4, 0);
    return image;
  }

  std::deque<Target> targets;

 private:
  Target* current_ = nullptr;
};

class RecordingEncoder : public engine::ImageEncoder {
 public:
  bool writePNG(const engine::Image& image, const std::string& path) override {
    written.push_back({path, image.width, image.height});
    return true;
  }
  struct File {
    std::string path;
    int width, height;
  };
  std::vector<File> written;
};

class ScreenshotTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine().director().getTextureCache().setDevice(&device);
    engine().useEncoder(&encoder);
  }

  // A scene filled edge to edge by one layer, shrunk as the ad view leaves it.
  engine::Scene* runFullScene(float scaleY) {
    engine::Scene* scene = engine::Scene::create(engine());
    scene->setAnchorPoint({0.5f, 1.0f});
    scene->addChild(engine::LayerColor::create(engine(), {255, 0, 0, 255}));
    engine().director().runWithScene(scene);
    scene->setScaleY(scaleY);
    return scene;
  }

  std::vector<std::string> shares() const {
    std::vector<std::string> found;
    for (const auto& r : recordedBridge().requests)
      if (r.rfind("share ", 0) == 0) found.push_back(r);
    return found;
  }

  std::string screenshotPath() const { return engine().files().writablePath() + "ScreenShot.png"; }

  CapturingDevice device;
  RecordingEncoder encoder;
};

TEST_F(ScreenshotTest, FullHeightPictureWhileShrunkAndTheScaleKept) {
  engine::Scene* scene = runFullScene(0.9f);
  TakePhotoForSharing();
  EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f);

  ASSERT_EQ(device.targets.size(), 1u);
  const CapturingDevice::Target& picture = device.targets.front();
  EXPECT_EQ(picture.width, 1024);
  EXPECT_EQ(picture.height, 768);
  EXPECT_FLOAT_EQ(picture.lowestY, 0.0f);
  EXPECT_FLOAT_EQ(picture.highestY, 768.0f);
  ASSERT_EQ(encoder.written.size(), 1u);
  EXPECT_EQ(encoder.written[0].path, screenshotPath());

  // The share request comes from the completion call-back, in the next frame.
  EXPECT_TRUE(shares().empty());
  step();
  EXPECT_EQ(shares(), std::vector<std::string>{"share " + screenshotPath()});
  EXPECT_TRUE(logged(screenshotPath()));
}

TEST_F(ScreenshotTest, PortraitPictureIsTallAndEveryCallSharesOnce) {
  useWindow(768, 1024);
  runFullScene(1.0f);
  TakePhotoForSharing();
  step();
  TakePhotoForSharing();
  step();
  ASSERT_EQ(encoder.written.size(), 2u);
  for (const auto& file : encoder.written) {
    EXPECT_EQ(file.path, screenshotPath());
    EXPECT_EQ(file.width, 768);
    EXPECT_EQ(file.height, 1024);
  }
  EXPECT_EQ(shares().size(), 2u);
}

TEST_F(ScreenshotTest, NothingWrittenMeansNothingShared) {
  runFullScene(1.0f);
  engine().useEncoder(nullptr);
  TakePhotoForSharing();
  step();
  EXPECT_TRUE(shares().empty());
}

TEST_F(ScreenshotTest, TheMainScreensShareButton) {
  isIphone5 = true;
  Main_screen* screen = runScreen<Main_screen>();
  stepSeconds(2.0f);
  tap(screen->convertToWorldSpace(screen->shareButton->getPosition()));
  step();
  EXPECT_EQ(shares(), std::vector<std::string>{"share " + screenshotPath()});
  EXPECT_EQ(audio().effects.at(0).file, "button_press.mp3");
}

// The real PNG writer aimed at a folder that does not exist: one log line,
// nothing shared, and the game goes on.
TEST_F(ScreenshotTest, AnUnwritableFolderSharesNothingAndSaysSo) {
  engine::sdl::SdlImageCodec codec;
  engine().useEncoder(&codec);
  engine().files().setWritablePath("/nonexistent-folder/pobblewick");
  runFullScene(1.0f);
  TakePhotoForSharing();
  step(2);
  EXPECT_TRUE(shares().empty());
  EXPECT_TRUE(logged("RenderTexture: could not save \"/nonexistent-folder/pobblewick/ScreenShot.png\""));
}

}  // namespace
}  // namespace game::testing
