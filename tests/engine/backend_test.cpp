// A backend is handed over once and the engine uses its parts until it is
// plugged out, when the textures its device made go first and every part
// falls back to the engine's stand-in.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/backend.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/platform_services.h"
#include "engine/render/render_device.h"
#include "engine/scene/engine.h"
#include "engine/scene/label.h"
#include "engine/scene/render_texture.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

// Counts the textures it holds.
class CountingDevice : public RenderDevice {
 public:
  // The running count doubles as the handle, so the first texture gets 1 and no live handle is
  // null. Nothing may dereference it, as there is no memory behind it.
  void* createTexture(const Image&) override { return reinterpret_cast<void*>(++alive); }
  void destroyTexture(void*) override { --alive; }
  void drawQueue(const RenderQueue&, Size) override {}
  int drawCallsThisFrame() const override { return 0; }
  long alive = 0;
};

// Every file is a 3 x 2 picture.
class TinyDecoder : public ImageDecoder {
 public:
  std::optional<Image> decodeFile(const FileUtils&, const std::string&) override {
    // 3 * 2 texels of four bytes make 24 bytes, all 255. The path is ignored, so a file only has
    // to be found, not be a real picture.
    Image image{3, 2, std::vector<uint8_t>(3 * 2 * 4, 255)};
    return image;
  }
  std::optional<Image> decodeMemory(const uint8_t*, size_t) override { return std::nullopt; }
};

class NoEncoder : public ImageEncoder {
 public:
  bool writePNG(const Image&, const std::string&) override { return false; }
};

class NoFonts : public FontRasterizer {
 public:
  std::optional<Image> rasterize(const std::string&, const TextStyle&) override { return std::nullopt; }
};

class TestBackend : public Backend {
 public:
  View* view() override { return view_.get(); }
  RenderDevice* device() override { return &device_; }
  ImageDecoder* decoder() override { return &decoder_; }
  ImageEncoder* encoder() override { return &encoder_; }
  FontRasterizer* fonts() override { return &fonts_; }
  AudioEngine* audio() override { return &audio_; }
  PlatformServices* services() override { return &services_; }
  LogSink logSink() override {
    // The sink captures this and writes into lines, so it must not be called once the backend is
    // gone. Only the text is kept; the priority and the other string are dropped.
    return [this](LogPriority, const std::string&, const std::string& line) { lines.push_back(line); };
  }

  // The backend holds its own reference, so the raw pointer from view() stays valid as long as the
  // backend does.
  RefPtr<View> view_ = View::create("backend", {800, 600});
  CountingDevice device_;
  TinyDecoder decoder_;
  NoEncoder encoder_;
  NoFonts fonts_;
  RecordingAudioEngine audio_;
  PlatformServices services_;
  std::vector<std::string> lines;
};

// One picture file on the search path.
class BackendTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps test processes running side by side out of each other's directory.
    dir = std::filesystem::temp_directory_path() / ("backend-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // test looks for it.
    std::ofstream(dir / "any.png") << "not decoded by anyone real";
    engine->files().setSearchPaths({dir.string()});
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(BackendTest, APluggedInBackendSuppliesEveryPartUntilItIsPluggedOut) {
  TestBackend backend;
  engine->plugIn(&backend);
  EXPECT_EQ(engine->backend(), &backend);
  EXPECT_EQ(director().getView(), backend.view());
  EXPECT_EQ(director().getTextureCache().device(), backend.device());
  EXPECT_EQ(director().getTextureCache().decoder(), backend.decoder());
  EXPECT_EQ(engine->encoder(), backend.encoder());
  EXPECT_EQ(engine->fonts(), backend.fonts());
  EXPECT_EQ(&engine->audio(), backend.audio());
  EXPECT_EQ(&engine->services(), backend.services());

  Texture* picture = director().getTextureCache().addImage("any.png");
  EXPECT_FALSE(picture->isPlaceholder());
  EXPECT_EQ(picture->width(), 3);
  // More than zero, not exactly one: how many textures the cache makes for itself is not this
  // test's concern.
  EXPECT_GT(backend.device_.alive, 0);
  log("through the sink");
  // Comparing the whole vector also shows that plugging in and loading the picture sent nothing
  // else to the sink.
  EXPECT_EQ(backend.lines, std::vector<std::string>{"through the sink"});

  engine->plugIn(nullptr);
  // Zero means that every texture made was destroyed, the one behind picture included, so picture
  // is not used from here on.
  EXPECT_EQ(backend.device_.alive, 0) << "the device's textures go before the device";
  EXPECT_EQ(engine->backend(), nullptr);
  EXPECT_EQ(director().getView(), nullptr);
  EXPECT_EQ(director().getTextureCache().device(), nullptr);
  EXPECT_EQ(director().getTextureCache().decoder(), nullptr);
  EXPECT_EQ(engine->encoder(), nullptr);
  EXPECT_EQ(engine->fonts(), nullptr);
  // audio() and services() return references, so there is no null to test for: a different address
  // shows that the backend's part is no longer used.
  EXPECT_NE(&engine->audio(), backend.audio());
  EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(&engine->audio()), nullptr);
  EXPECT_NE(&engine->services(), backend.services());
  log("to standard error");
  // Still the one line from before: the second message did not reach the backend, nor did anything
  // logged while plugging out.
  EXPECT_EQ(backend.lines.size(), 1u);
}

// A backend without some part leaves the stand-in, and what it recorded.
TEST_F(BackendTest, ABackendWithoutAPartLeavesTheStandIn) {
  engine->audio().playEffect("before.mp3");
  std::vector<std::string> lines;
  setLogSink([&](LogPriority, const std::string&, const std::string& line) { lines.push_back(line); });
  Backend empty;
  engine->plugIn(&empty);
  auto& recorder = dynamic_cast<RecordingAudioEngine&>(engine->audio());
  // An assertion that stops the test, since the next line reads element 0.
  ASSERT_EQ(recorder.effects.size(), 1u);
  EXPECT_EQ(recorder.effects[0].file, "before.mp3");
  // The file is on the search path, but this backend brings no decoder to read it with.
  EXPECT_TRUE(director().getTextureCache().addImage("any.png")->isPlaceholder());
  engine->plugIn(nullptr);
  log("still here");
  // Only the last line is compared, so earlier messages, such as one about the picture, do not
  // matter.
  EXPECT_EQ(lines.back(), "still here") << "a sink the backend did not set stays";
  // The sink refers to the local vector, so it is taken away before that goes out of scope.
  setLogSink({});
}

}  // namespace
}  // namespace engine::testing
