// A fresh engine on the headless SDL backend per test: the software renderer
// on a surface (no display), pictures made up on the spot, and the log lines
// of the test collected.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/render_device.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/sdl/sdl_backend.h"

namespace engine::testing {

constexpr float kFrame = 1.0f / 60.0f;

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    start({256, 192}, {256, 192});
  }

  Director& director() { return engine->director(); }

  void start(Size frame, Size design) {
    backend.reset();
    sdl::BackendOptions options;
    options.headless = true;
    options.audio = false;
    options.frameSize = frame;
    options.designSize = design;
    options.logSink = collectLines();
    backend = std::make_unique<sdl::SdlBackend>(options);
    engine->plugIn(backend.get());
    ASSERT_TRUE(backend->ok());
    director().runWithScene(Scene::create(*engine));
  }

  // The test's log lines, for the backend to hand the engine.
  LogSink collectLines() {
    return [this](LogPriority, const std::string&, const std::string& line) { logLines.push_back(line); };
  }

  Scene* scene() { return director().getRunningScene(); }
  RenderDevice& device() const { return *backend->device(); }

  // One frame drawn, read back.
  Image drawFrame() {
    backend->beginFrame();
    director().mainLoop(kFrame);
    std::optional<Image> frame = backend->readFrame();
    EXPECT_TRUE(frame.has_value());
    return frame ? *frame : Image{};
  }

  // A picture of the given size painted by the function (x, y from the top left), kept by the cache.
  Texture* madeTexture(const std::string& key, int w, int h,
                       const std::function<Color4B(int x, int y)>& paint) {
    if (Texture* made = engine->textures().find(key)) return made;
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Color4B c = paint(x, y);
        uint8_t* p = image.pixel(x, y);
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
    return engine->textures().addImage(image, key);
  }
  Texture* flatTexture(const std::string& key, Color4B color, int w = 8, int h = 8) {
    return madeTexture(key, w, h, [color](int, int) { return color; });
  }

  size_t logLinesContaining(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : logLines) n += line.find(text) != std::string::npos;
    return n;
  }

  std::vector<std::string> logLines;
  // Made before the backend and gone after it.
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::unique_ptr<sdl::SdlBackend> backend;
};

inline Color4B pixelAt(const Image& image, int x, int y) {
  const uint8_t* p = image.pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

// Each channel within the tolerance.
inline ::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance = 3) {
  auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
      off(actual.a, expected.a))
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
           << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ", " << int(expected.a) << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
