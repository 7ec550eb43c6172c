// 2,000 sprites over 8 textures drawn by the SDL backend into the software
// renderer (no display): batched, one draw call per run of the same texture,
// against one draw call per sprite. The time is CPU time per frame: scene
// visit, queue, SDL_RenderGeometry calls and the software rasteriser.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/image.h"
#include "engine/render/render_device.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/sdl/sdl_backend.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kTextures = 8;

engine::Texture* roundPicture(engine::Engine& engine, int index) {
  engine::Image image;
  image.width = image.height = 32;
  image.rgba.resize(32 * 32 * 4);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      uint8_t* p = image.pixel(x, y);
      const int dx = x - 16, dy = y - 16;
      p[0] = uint8_t(40 + index * 25);
      p[1] = uint8_t(200 - index * 20);
      p[2] = uint8_t(x * 8);
      p[3] = dx * dx + dy * dy < 256 ? 255 : 0;
    }
  return engine.textures().addImage(image, "bench" + std::to_string(index));
}

void drawSprites(benchmark::State& state, bool batching) {
  engine::sdl::BackendOptions options;
  options.headless = true;
  options.audio = false;
  engine::Engine engine;
  engine::sdl::SdlBackend backend(options);
  engine.plugIn(&backend);
  engine::Director& director = engine.director();
  engine::Scene* scene = engine::Scene::create(engine);
  director.runWithScene(scene);
  // Sprites of one texture follow each other, as pictures from one sheet would.
  uint32_t seed = 12345;
  auto next = [&seed](float range) {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1u << 24) * range;
  };
  for (int t = 0; t < kTextures; ++t) {
    engine::Texture* texture = roundPicture(engine, t);
    for (int i = 0; i < kSprites / kTextures; ++i) {
      engine::Sprite* sprite = engine::Sprite::createWithTexture(engine, texture);
      sprite->setPosition(next(1024), next(768));
      sprite->setRotation(next(360));
      sprite->setScale(0.5f + next(1.0f));
      scene->addChild(sprite);
    }
  }
  director.renderQueue().setBatching(batching);
  for (auto _ : state) {
    // Drawn whole each time: still sprites on a screen that keeps its picture would redraw nothing.
    backend.device()->clear({0, 0, 0, 255});
    backend.beginFrame();
    director.mainLoop(1.0f / 60.0f);
  }
  state.counters["draw_calls"] = double(backend.device()->drawCallsThisFrame());
  state.counters["sprites"] = kSprites;
}

BENCHMARK_CAPTURE(drawSprites, batched, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawSprites, one_call_per_sprite, false)->Unit(benchmark::kMillisecond);

}  // namespace
