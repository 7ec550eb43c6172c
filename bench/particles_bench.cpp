// The cost of particles per frame: 20 busy systems of 300 particles (tick and
// draw), and 50 systems that have finished and should cost next to nothing.
#include <benchmark/benchmark.h>

#include "engine/particles/particle_system.h"
#include "engine/platform/view.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

ParticleConfig busyConfig() {
  ParticleConfig c;
  c.maxParticles = 300;
  c.life = {1.0f, 0.2f};
  c.angle = {90, 180};
  c.speed = {120, 40};
  c.gravity = {0, -200};
  c.startSize = {24, 6};
  c.finishSize = {6, 2};
  c.startSpin = {0, 90};
  c.finishSpin = {360, 90};
  c.startColor = {{1, 0}, {0.8f, 0.2f}, {0.3f, 0.3f}, {1, 0}};
  c.finishColor = {{1, 0}, {0.4f, 0.2f}, {0.1f, 0.1f}, {0, 0}};
  return c;
}

// Builds a running scene with the given number of systems and plays two seconds of it, so a
// benchmark that calls this before its loop times neither the set-up nor the first bursts. The
// engine belongs to the caller and has to outlive the scene.
Scene* stage(Engine& engine, int systems, ParticleConfig config) {
  Director& director = engine.director();
  RefPtr<View> view = View::create("bench", {1024, 768});
  view->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
  director.setView(view.get());
  Scene* scene = Scene::create(engine);
  for (int i = 0; i < systems; ++i) {
    ParticleSystem* system = ParticleSystem::createWithConfig(engine, config, nullptr);
    // Columns of ten, with integer division choosing the row: system 13 goes to x = 50 + 3 * 90 =
    // 320, y = 200 + 1 * 300 = 500.
    system->setPosition(float(50 + (i % 10) * 90), float(200 + (i / 10) * 300));
    scene->addChild(system);
  }
  director.runWithScene(scene);
  for (int frame = 0; frame < 120; ++frame) director.mainLoop(kFrame);  // to the steady state
  return scene;
}

void BM_TwentyBusySystems(benchmark::State& state) {
  Engine engine;
  stage(engine, 20, busyConfig());
  Director& director = engine.director();
  for (auto _ : state) director.mainLoop(kFrame);
  // Read after the loop, so the counters describe the queue of the last frame drawn, not a sum
  // over the iterations.
  state.counters["quads"] = double(director.getRenderQueue().quadCount());
  state.counters["draw commands"] = double(director.getRenderQueue().commands().size());
}
BENCHMARK(BM_TwentyBusySystems)->Unit(benchmark::kMicrosecond);

void BM_FiftyFinishedSystems(benchmark::State& state) {
  ParticleConfig burst = busyConfig();
  // Emission for 0.1 s plus a life of 0.5 s ends by about 0.6 s, well inside the 120 frames (2 s)
  // that stage plays, so the timed loop meets only finished systems. Lengthening either value past
  // that would time live particles instead.
  burst.duration = 0.1f;
  burst.life = {0.5f, 0};
  Engine engine;
  stage(engine, 50, burst);
  Director& director = engine.director();
  for (auto _ : state) director.mainLoop(kFrame);
  state.counters["quads"] = double(director.getRenderQueue().quadCount());
}
BENCHMARK(BM_FiftyFinishedSystems)->Unit(benchmark::kMicrosecond);

}  // namespace
