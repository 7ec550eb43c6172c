// The busiest moment of each screen, reached by the built-in player in a
// headless play of car 3 (35 bubbles), then timed frame by frame: CPU time
// of the player's fingers, update and draw submission, batched and with one
// draw call per quad, into a device that only counts, into the engine's own
// software device and into SDL's software renderer. Counters: draw calls, quads sent and culled, and the
// distinct textures plus particle systems on screen that bound the draw calls.
#include <benchmark/benchmark.h>

#include <set>

#include "bench/play/headless_play.h"
#include "engine/particles/particle_system.h"
#include "engine/render/render_device.h"
#include "engine/render/render_queue.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

// Game seconds of the moments in the 3-car play (from AUTOPLAY_TRACE=1 play_measure --cars 3).
struct Moment {
  const char* name;
  double at;
};
constexpr Moment kMoments[] = {
    {"main_arriving", 3.05},      {"wash_burst", 49.2}, {"carousel_moving", 197.3},
    {"scrubber_crossing", 225.5}, {"oil_pour", 277.5},  {"pump_pumping", 262.5},
};
constexpr int kCars = 3;

// Keeps textures in the drawing device and counts each frame's draw
// calls; the queue reaches the renderer only while drawing is on, so the
// play gets to its moment at the speed of a play without drawing.
class MeteredDevice : public engine::RenderDevice {
 public:
  void* createTexture(const engine::Image& image) override { return renderer->createTexture(image); }
  void destroyTexture(void* handle) override { renderer->destroyTexture(handle); }
  void* createRenderTarget(int width, int height) override {
    return renderer->createRenderTarget(width, height);
  }
  void setRenderTarget(void* target) override { renderer->setRenderTarget(target); }
  void clear(engine::Color4B color) override { renderer->clear(color); }
  void drawQueue(const engine::RenderQueue& queue, engine::Size designSize) override {
    if (drawing) renderer->drawQueue(queue, designSize);
    drawCalls_ = drawing ? renderer->drawCallsThisFrame() : int(queue.commands().size());
  }
  int drawCallsThisFrame() const override { return drawCalls_; }

  engine::RenderDevice* renderer = nullptr;
  bool drawing = false;

 private:
  int drawCalls_ = 0;
};

void countLiveSystems(const engine::Node* node, int& systems) {
  if (!node->isVisible()) return;
  if (auto* system = dynamic_cast<const engine::ParticleSystem*>(node);
      system && system->getParticleCount() > 0)
    ++systems;
  for (const engine::Node* child : node->getChildren()) countLiveSystems(child, systems);
}

enum class Drawing { NullDevice, EngineSoftware, SdlSoftware };

void busiestMoment(benchmark::State& state, const Moment& moment, Drawing drawing, bool batching) {
  const bool software = drawing != Drawing::NullDevice;
  // Declared first: the play's textures are freed through it when the play ends.
  MeteredDevice metered;
  bench::PlayOptions options;
  options.cars = kCars;
  options.sdlRenderer = drawing == Drawing::SdlSoftware;
  bench::HeadlessPlay play(options);
  metered.renderer = play.backend().device();
  engine::Director& director = engine::Director::getInstance();
  director.getTextureCache().setDevice(&metered);
  if (!play.playUntil([&] { return director.getGameTime() >= moment.at; })) {
    state.SkipWithError("the play ended before the moment");
    return;
  }
  director.renderQueue().setBatching(batching);
  metered.drawing = software;
  double drawCalls = 0, quads = 0, culled = 0, bound = 0;
  for (auto _ : state) {
    play.frame();
    const engine::RenderQueue& queue = director.getRenderQueue();
    std::set<const engine::Texture*> textures;
    for (const engine::DrawCommand& command : queue.commands()) textures.insert(command.texture);
    int systems = 0;
    countLiveSystems(director.getRunningScene(), systems);
    drawCalls += metered.drawCallsThisFrame();
    quads += double(queue.quadCount());
    culled += double(queue.culledQuadCount());
    bound += double(textures.size()) + systems;
  }
  const double frames = double(state.iterations());
  state.counters["draw_calls"] = drawCalls / frames;
  state.counters["quads"] = quads / frames;
  state.counters["culled"] = culled / frames;
  state.counters["textures_plus_systems"] = bound / frames;
  director.renderQueue().setBatching(true);
}

void registerMoments() {
  for (const Moment& moment : kMoments)
    for (Drawing drawing : {Drawing::NullDevice, Drawing::EngineSoftware, Drawing::SdlSoftware})
      for (bool batching : {true, false}) {
        const char* device = drawing == Drawing::NullDevice       ? "/null_device"
                             : drawing == Drawing::EngineSoftware ? "/engine_software"
                                                                  : "/sdl_software";
        const std::string name =
            std::string("busiest/") + moment.name + device + (batching ? "/batched" : "/one_call_per_quad");
        benchmark::RegisterBenchmark(name.c_str(),
                                     [&moment, drawing, batching](benchmark::State& state) {
                                       busiestMoment(state, moment, drawing, batching);
                                     })
            ->Iterations(30)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime();
      }
}

const bool registered = (registerMoments(), true);

}  // namespace
