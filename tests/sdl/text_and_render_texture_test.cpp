// Labels in system fonts and drawing into render textures, which the label
// tests also use to look at what was drawn.
#include <unistd.h>

#include <filesystem>

#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_texture.h"
#include "engine/sdl/sdl_font_rasterizer.h"
#include "engine/sdl/sdl_image_codec.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Each test builds labels or sprites, draws them into a render texture or onto the screen, and
// judges the pixels read back. For labels, drawnAlone turns one node into a picture and inkBox
// reduces that picture to the area the text covers, so checks are loose bounds rather than exact
// glyph shapes. Saved pictures go to a temporary folder named after the process, which SetUp makes
// the engine's writable path and TearDown removes. Work the engine puts off, such as the call-back
// after a save, only happens when a test runs the director's main loop.
class TextAndRenderTextureTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    dir = fs::temp_directory_path() / ("pobblewick_rt_" + std::to_string(getpid()));
    fs::create_directories(dir);
    engine->files().setWritablePath(dir.string());
  }
  // The engine is still used after the base class has torn down, so that step must leave it alive.
  // The writable path is moved away before the folder it names is deleted.
  void TearDown() override {
    HeadlessTest::TearDown();
    engine->files().setWritablePath("./");
    fs::remove_all(dir);
  }

  // The node alone, drawn into a picture of its content size.
  static Image drawnAlone(Node* node) {
    // The node's anchor and position are overwritten, so its bottom-left corner lies on the
    // picture's origin and its content exactly fills the picture. The caller's node keeps these
    // changes.
    const Size size = node->getContentSize();
    node->setAnchorPoint({0, 0});
    node->setPosition(0, 0);
    RenderTexture* rt = RenderTexture::create(node->engine(), int(size.width), int(size.height));
    rt->begin();
    rt->visit(node);
    rt->end();
    std::optional<Image> image = rt->newImage();
    // A fatal ASSERT only works in a function returning void, so a failed read-back is noted here
    // and an empty picture returned.
    EXPECT_TRUE(image);
    return image ? *image : Image{};
  }

  // The box around the pixels with any alpha, as {minX, minY, maxX, maxY}.
  static std::array<int, 4> inkBox(const Image& image) {
    // The box starts inside out, so a picture without ink keeps its maximum below its minimum: a
    // blank 200 x 80 picture gives {200, 80, -1, -1}. A single inked pixel at (5, 7) gives {5, 7,
    // 5, 7}, as both ends are inclusive.
    std::array<int, 4> box{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.pixel(x, y)[3] > 0)
          box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    return box;
  }

  fs::path dir;
};

TEST_F(TextAndRenderTextureTest, LabelRendersItsTextInTheNamedFont) {
  Label* label = Label::createWithSystemFont(*engine, "Pobblewick", "DejaVu Sans", 24);
  ASSERT_NE(label->getTexture(), nullptr);
  EXPECT_GT(label->getContentSize().width, 80);
  EXPECT_GE(label->getContentSize().height, 24);
  const std::array<int, 4> ink = inkBox(drawnAlone(label));
  EXPECT_GE(ink[2], ink[0]) << "nothing drawn";
  EXPECT_GT(ink[2] - ink[0], 60);
}

TEST_F(TextAndRenderTextureTest, MissingFamilyFallsBackToASystemFont) {
  // The cast is unchecked and relies on the fixture's engine using the SDL rasteriser; it is
  // needed to ask which file a family name resolves to.
  auto* fonts = static_cast<sdl::SdlFontRasterizer*>(engine->fonts());
  const std::string file = fonts->fontFile("Arial Rounded MT Bold");
  EXPECT_TRUE(fs::exists(file)) << file;
  Label* label = Label::createWithSystemFont(*engine, "Hello", "Arial Rounded MT Bold", 30);
  ASSERT_NE(label->getTexture(), nullptr);
  const std::array<int, 4> ink = inkBox(drawnAlone(label));
  EXPECT_GT(ink[2] - ink[0], 30);
}

TEST_F(TextAndRenderTextureTest, LabelIsRasterisedAgainOnlyWhenItsTextOrFontChanges) {
  Label* label = Label::createWithSystemFont(*engine, "3", "DejaVu Sans", 20);
  EXPECT_EQ(label->renderCount(), 1u);
  // Setting the same text again costs nothing, and colour, opacity and rotation leave the
  // rasterised glyphs as they are, so the count stays at 1.
  label->setString("3");
  label->setColor({255, 0, 0});
  label->setOpacity(100);
  label->setRotation(30);
  EXPECT_EQ(label->renderCount(), 1u);
  label->setString("4");
  EXPECT_EQ(label->renderCount(), 2u);
  label->setSystemFontSize(40);
  EXPECT_EQ(label->renderCount(), 3u);
  EXPECT_GT(label->getContentSize().height, 35);
  label->setSystemFontName("DejaVu Serif");
  EXPECT_EQ(label->renderCount(), 4u);
}

TEST_F(TextAndRenderTextureTest, LabelColourTintsTheGlyphs) {
  Label* label = Label::createWithSystemFont(*engine, "IIII", "DejaVu Sans", 40);
  label->setTextColor({255, 0, 0, 255});
  const Image image = drawnAlone(label);
  int red = 0, other = 0;
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    // Only nearly solid pixels are judged, which keeps the empty ground and the soft edges of the
    // glyphs out of both counts.
    if (image.rgba[i + 3] < 250) continue;
    (image.rgba[i] > 200 && image.rgba[i + 1] < 30 && image.rgba[i + 2] < 30 ? red : other)++;
  }
  // Without this lower bound a blank picture would pass, since it has no wrongly coloured pixels
  // either.
  EXPECT_GT(red, 50);
  EXPECT_EQ(other, 0);
}

// A box of fixed size: the text sits in the corner its alignments name.
TEST_F(TextAndRenderTextureTest, LabelBoxPlacesTheTextByItsAlignments) {
  Label* label = Label::createWithSystemFont(*engine, "ok", "DejaVu Sans", 20, {200, 80},
                                             TextHAlignment::Right, TextVAlignment::Bottom);
  EXPECT_EQ(label->getContentSize(), Size(200, 80));
  // Picture rows count from the top, so ink starting below row 50 of 80 and right of column 150 of
  // 200 is in the bottom-right corner.
  std::array<int, 4> ink = inkBox(drawnAlone(label));
  EXPECT_GT(ink[0], 150);
  EXPECT_GT(ink[1], 50);
  label->setHorizontalAlignment(TextHAlignment::Left);
  label->setVerticalAlignment(TextVAlignment::Top);
  ink = inkBox(drawnAlone(label));
  EXPECT_LT(ink[2], 50);
  EXPECT_LT(ink[3], 30);
}

TEST_F(TextAndRenderTextureTest, SavedPictureHasAlphaAndTheCallBackComesAfterTheFileWithItsFullPath) {
  Sprite* square = Sprite::createWithTexture(*engine, flatTexture("half", {0, 0, 255, 255}, 16, 16));
  square->setAnchorPoint({0, 0});
  square->setOpacity(255);
  scene()->addChild(square);
  RenderTexture* rt = RenderTexture::create(*engine, 64, 48);
  rt->begin();
  rt->visit(scene());
  rt->end();

  std::vector<std::string> calls;
  bool fileThereAtCallBack = false;
  // The call-back writes to locals by reference, so they have to outlive the main loop run that
  // calls it.
  ASSERT_TRUE(rt->saveToFile("shot.png", [&](RenderTexture* from, const std::string& path) {
    EXPECT_EQ(from, rt);
    calls.push_back(path);
    fileThereAtCallBack = fs::exists(path);
  }));
  EXPECT_TRUE(calls.empty()) << "the call-back waits for the main loop";
  director().mainLoop(kFrame);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (dir / "shot.png").string());
  EXPECT_TRUE(fileThereAtCallBack);
  // A second run shows that the call-back is dropped once it has been made.
  director().mainLoop(kFrame);
  EXPECT_EQ(calls.size(), 1u);

  sdl::SdlImageCodec codec;
  const std::optional<Image> saved = codec.decodeFile(FileUtils(), calls[0]);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width, 64);
  EXPECT_EQ(saved->height, 48);
  // The square sits at the picture's bottom left; the rest stays transparent.
  EXPECT_TRUE(colorNear(pixelAt(*saved, 8, 40), {0, 0, 255, 255}));
  // With rows counted from the top, the 16 x 16 square covers columns 0 to 15 and rows 32 to 47 of
  // the 48. So (8, 40) is inside it, (8, 20) above it and (40, 40) to its right.
  EXPECT_EQ(pixelAt(*saved, 8, 20).a, 0);
  EXPECT_EQ(pixelAt(*saved, 40, 40).a, 0);
}

TEST_F(TextAndRenderTextureTest, DrawingOffScreenLeavesTheScreenAlone) {
  LayerColor* green = LayerColor::create(*engine, {0, 255, 0, 255});
  scene()->addChild(green);
  RenderTexture* rt = RenderTexture::create(*engine, 32, 32);
  rt->retain();  // kept past the frame
  rt->begin({255, 0, 0, 255});
  rt->end();
  const Image frame = drawFrame();
  EXPECT_TRUE(colorNear(pixelAt(frame, 128, 96), {0, 255, 0, 255}));
  EXPECT_TRUE(colorNear(pixelAt(*rt->newImage(), 16, 16), {255, 0, 0, 255}));
  // What it drew can be shown like any picture.
  Sprite* shown = Sprite::createWithTexture(*engine, rt->getTexture());
  shown->setPosition(128, 96);
  scene()->addChild(shown);
  EXPECT_TRUE(colorNear(pixelAt(drawFrame(), 128, 96), {255, 0, 0, 255}));
  // The sprite leaves the scene and one more loop runs before the test gives up its own hold on
  // the render texture whose picture the sprite showed.
  shown->removeFromParent();
  director().mainLoop(kFrame);
  rt->release();
}

TEST_F(TextAndRenderTextureTest, SaveIntoAMissingDirectoryFailsWithOneLogLineAndNoCallBack) {
  engine->files().setWritablePath((dir / "not" / "there").string());
  RenderTexture* rt = RenderTexture::create(*engine, 8, 8);
  rt->begin();
  rt->end();
  bool called = false;
  EXPECT_FALSE(rt->saveToFile("x.png", [&](RenderTexture*, const std::string&) { called = true; }));
  // The loop is run even though the save failed, because a call-back wrongly queued would only
  // show up here.
  director().mainLoop(kFrame);
  EXPECT_FALSE(called);
  EXPECT_EQ(logLinesContaining("could not save"), 1u);
  // A width of zero gives no render texture at all, so callers with computed sizes must check for
  // null.
  EXPECT_EQ(RenderTexture::create(*engine, 0, 10), nullptr);
}

// The statistics switch puts frames per second and draw calls in the bottom-left corner.
TEST_F(TextAndRenderTextureTest, StatisticsOverlayDrawsInTheCornerWhenSwitchedOn) {
  // Each call draws a new frame, then counts pixels with red above 100 in the bottom-left 120 x 30
  // area, the last 30 rows.
  auto cornerInk = [this] {
    const Image frame = drawFrame();
    int lit = 0;
    for (int y = frame.height - 30; y < frame.height; ++y)
      for (int x = 0; x < 120; ++x) lit += frame.pixel(x, y)[0] > 100;
    return lit;
  };
  EXPECT_EQ(cornerInk(), 0);
  director().setDisplayStats(true);
  for (int i = 0; i < 40; ++i) drawFrame();
  EXPECT_GT(cornerInk(), 30);
  director().setDisplayStats(false);
  EXPECT_EQ(cornerInk(), 0);
}

}  // namespace
}  // namespace engine::testing
