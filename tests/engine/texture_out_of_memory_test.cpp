// Running out of memory while a picture becomes a texture: the picture is the
// placeholder with one log line, whether the decoder or the device ran out,
// on the main thread or a decoding one; the process goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/software_render_device.h"
#include "engine/render/texture_cache.h"
#include "engine_fixture.h"
#include "test_backend.h"
#include "tests/engine/child_memory.h"
#include "tests/engine/scratch_folder.h"

namespace engine::testing {
namespace {

// "wide.png" decodes to 100 x 100 pixels, "greedy.png" runs out of memory, and
// anything else is 2 x 2.
class SizedDecoder : public ImageDecoder {
 public:
  std::optional<Image> decodeFile(const FileUtils&, const std::string& path) override {
    if (path.ends_with("greedy.png")) throw std::bad_alloc();
    Image image;
    image.width = image.height = path.ends_with("wide.png") ? 100 : 2;
    image.rgba.assign(size_t(image.width) * image.height * 4, 90);
    return image;
  }
  std::optional<Image> decodeMemory(const uint8_t*, size_t) override { return std::nullopt; }
};

// The software device with room for pictures of at most 64 x 64 pixels (the
// placeholder's size), as a device that ran out of memory for larger ones.
class CrampedDevice : public SoftwareRenderDevice {
 public:
  CrampedDevice() : SoftwareRenderDevice(8, 8) {}
  void* createTexture(const Image& image) override {
    return image.width * image.height > 64 * 64 ? nullptr : SoftwareRenderDevice::createTexture(image);
  }
  void* createTextureTaking(Image&& image) override {
    return image.width * image.height > 64 * 64 ? nullptr
                                                : SoftwareRenderDevice::createTextureTaking(std::move(image));
  }
};

class TextureOutOfMemoryTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir = scratchFolder("texture-out-of-memory");
    for (const char* name : {"wide.png", "greedy.png", "small.png"}) std::ofstream(dir / name) << "x";
    engine->files().setSearchPaths({dir.string()});
    parts.lines = [this](LogPriority, const std::string&, const std::string& line) { lines.push_back(line); };
    parts.pictures = &decoder;
    parts.drawing = &device;
    engine->plugIn(&parts);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  TextureCache& cache() { return engine->textures(); }
  size_t linesContaining(const std::string& text) const {
    size_t count = 0;
    for (const std::string& line : lines) count += line.find(text) != std::string::npos;
    return count;
  }

  std::filesystem::path dir;
  SizedDecoder decoder;
  CrampedDevice device;
  std::vector<std::string> lines;
  TestBackend parts;
};

TEST_F(TextureOutOfMemoryTest, APictureWithoutRoomIsThePlaceholderWithOneLine) {
  const struct {
    const char* name;
    bool background;
    const char* reason;
  } cases[] = {
      {"wide.png", false, "no room"},
      {"wide.png", true, "no room"},
      {"greedy.png", false, "no memory"},
      {"greedy.png", true, "no memory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.background ? " in the background" : ""));
    cache().removeAll();
    lines.clear();
    cache().setBackgroundDecoding(c.background);
    cache().preloadInBackground(c.name);
    cache().preloadInBackground("small.png");
    while (cache().backgroundLoadsPending() > 0) cache().finishBackgroundLoads(2);
    const Texture* texture = cache().addImage(c.name);
    EXPECT_TRUE(texture->isPlaceholder());
    EXPECT_NE(texture->handle(), nullptr) << "the placeholder itself is drawn";
    EXPECT_EQ(linesContaining(c.name), 1u);
    EXPECT_EQ(linesContaining(c.reason), 1u);
    EXPECT_FALSE(cache().addImage("small.png")->isPlaceholder()) << "a picture with room is made";
  }
}

TEST(SoftwareDeviceOutOfMemoryTest, NoRoomForAPictureOrTargetIsANullObjectNotAThrow) {
  if (!kAddressSpaceCanBeLimited) GTEST_SKIP() << "no address-space limit under the sanitizers";
  const int code = exitCodeInChild([] {
    SoftwareRenderDevice device(8, 8);
    Image image;
    // 64 MiB: more than the allocator keeps free at hand for reuse.
    image.width = image.height = 4096;
    image.rgba.assign(size_t(image.width) * image.height * 4, 7);
    if (!limitAddressSpaceGrowth(size_t(4) << 20)) return 2;
    void* picture = device.createTexture(image);
    void* target = device.createRenderTarget(4096, 4096);
    return picture == nullptr && target == nullptr ? 0 : 1;
  });
  EXPECT_EQ(code, 0) << "1: made anyway, 125: threw";
}

}  // namespace
}  // namespace engine::testing
