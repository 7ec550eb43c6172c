// Frame cost against how much is on screen: N upright sprites, N rotated
// sprites or N live particles (N = 100 to 30,000), at 1024 x 768, into a
// device that only counts (the engine's own work: update, scene visit, queue)
// and into the engine's software device. Sprites are the wash's soap bubble
// at 64 x 64 points; particles are the tool bursts' star at 40 points,
// spinning and fading. CPU time per frame; bench/scaling_plot.py plots it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/counting_device.h"
#include "bench/least_and_most.h"
#include "bench/play/frame_load.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/sdl/sdl_backend.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpriteSize = 64.0f;
constexpr float kParticleSize = 40.0f;
constexpr float kParticleLife = 2.0f;
constexpr int kParticlesPerSystem = 500;
constexpr int kCounts[] = {100, 300, 1000, 3000, 10000, 30000};

enum class Kind { UprightSprites, RotatedSprites, Particles };

class Placement {
 public:
  // Uniform in [low, high).
  float next(float low, float high) {
    seed_ = seed_ * 1664525u + 1013904223u;
    return low + float(seed_ >> 8) / float(1u << 24) * (high - low);
  }

 private:
  uint32_t seed_ = 12345;
};

void addSprites(engine::Scene* scene, int count, bool rotated, Placement& at) {
  engine::Texture* bubble = scene->engine().textures().addImage("SopeBubble.png");
  const float half = kSpriteSize / 2;
  for (int i = 0; i < count; ++i) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(scene->engine(), bubble);
    sprite->setScale(kSpriteSize / sprite->getContentSize().width);
    sprite->setPosition(at.next(half, 1024 - half), at.next(half, 768 - half));
    if (rotated)
      sprite->setRotation(at.next(1, 89) + 90.0f * float(i % 4));  // never within 1 degree of upright
    scene->addChild(sprite);
  }
}

engine::ParticleConfig starBurst(int particles) {
  engine::ParticleConfig c;
  c.maxParticles = particles;
  c.duration = engine::ParticleConfig::kForever;
  c.life = {kParticleLife, 0};
  c.angle = {90, 180};
  c.speed = {20, 10};
  c.sourceVariance = {80, 80};
  c.startSize = {kParticleSize, 0};
  c.finishSize = {kParticleSize, 0};
  c.startSpin = {0, 180};
  c.finishSpin = {360, 180};
  c.startColor = {{1, 0}, {1, 0}, {1, 0}, {1, 0}};
  c.finishColor = {{1, 0}, {0.9f, 0}, {0.4f, 0}, {0.4f, 0}};
  return c;
}

void addParticles(engine::Scene* scene, int count, Placement& at) {
  engine::Texture* star = scene->engine().textures().addImage("Particle_Star.png");
  const int systems = (count + kParticlesPerSystem - 1) / kParticlesPerSystem;
  for (int s = 0; s < systems; ++s) {
    const int particles = count / systems + (s < count % systems ? 1 : 0);
    engine::ParticleSystem* system =
        engine::ParticleSystem::createWithConfig(scene->engine(), starBurst(particles), star);
    system->setPosition(at.next(120, 904), at.next(120, 648));
    scene->addChild(system);
  }
}

void frameCost(benchmark::State& state, Kind kind, bool software, int count) {
  // Declared first: the textures are freed through it when the scene goes.
  bench::CountingDevice counting;
  engine::sdl::BackendOptions options;
  options.headless = true;
  options.audio = false;
  engine::Engine engine;
  engine::sdl::SdlBackend backend(options);
  engine.plugIn(&backend);
  counting.renderer = backend.device();
  counting.drawing = software;
  engine::Director& director = engine.director();
  director.getTextureCache().setDevice(&counting);
  engine.files().setSearchPaths({POBBLEWICK_ASSET_DIR});
  engine::ParticleSystem::seedRandom(engine, 1);
  engine::Scene* scene = engine::Scene::create(engine);
  director.runWithScene(scene);
  Placement at;
  if (kind == Kind::Particles)
    addParticles(scene, count, at);
  else
    addSprites(scene, count, kind == Kind::RotatedSprites, at);
  // Every particle born and the first ones dying: the steady count.
  for (float t = 0; t < kParticleLife + 0.5f; t += kFrame) director.mainLoop(kFrame, false);
  for (auto _ : state) {
    // Drawn whole each time: still sprites on a screen that keeps its picture would redraw nothing.
    counting.clear({0, 0, 0, 255});
    backend.beginFrame();
    director.mainLoop(kFrame);
  }
  const bench::FrameLoad load =
      bench::frameLoad(director.getRenderQueue(), scene, director.getWinSize(), director.getWinSize());
  state.counters["n"] = count;
  state.counters["quads"] = load.quads;
  state.counters["particles"] = load.particles;
  state.counters["draw_calls"] = counting.drawCallsThisFrame();
  state.counters["covered_screens"] = load.coveredScreens();
}

void registerScaling() {
  const std::pair<Kind, const char*> kinds[] = {{Kind::UprightSprites, "upright_sprites"},
                                                {Kind::RotatedSprites, "rotated_sprites"},
                                                {Kind::Particles, "particles"}};
  for (const auto& [kind, kindName] : kinds)
    for (bool software : {false, true})
      for (int count : kCounts) {
        const std::string name = std::string("scaling/") + kindName +
                                 (software ? "/engine_software/" : "/null_device/") + std::to_string(count);
        benchmark::RegisterBenchmark(
            name.c_str(),
            [kind, software, count](benchmark::State& state) { frameCost(state, kind, software, count); })
            ->Apply(bench::addLeastAndMost)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime();
      }
}

const bool registered = (registerScaling(), true);

}  // namespace
