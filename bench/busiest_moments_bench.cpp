// The busiest frame of each screen and of each transition in a headless play
// of the whole game (five cars), reached by the built-in player and then drawn
// again and again: CPU time of building the frame's queue (visiting the
// scene) and drawing it, batched and with one draw call per quad, into a
// device that only counts, into the engine's own software device and into
// SDL's software renderer, at 1024 x 768. The world does not move between
// the draws, so every draw is that very frame, drawn whole.
//
// Counters: quads drawn and culled, draw calls, live particles and their
// systems, the pixels the quads cover (each quad's area inside the screen and
// its clip, overlaps counted each time), those pixels in screens (786,432
// pixels), the frame's CPU ms per covered screen, and that against the fill
// limit (as in fill_limit/blend_rgba_screen) and the AVX2 limit, one pass of
// each (and of a copy of a screen) after each frame, the median of frame
// against the pass after it.
// Beside them, the hand-overs from one screen to the next, measured live: a
// fresh play up to the frame that builds the next screen (or ends the move
// onto it), that one frame's main-thread CPU time, update, scene set-up,
// texture making and drawing into the software device included. The play
// runs as the desktop program does, pictures decoded ahead on worker threads
// given the time a real-time play gives them.
//
// With --benchmark_repetitions=3 the aggregates give min, median and max of 3.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/counting_device.h"
#include "bench/cpu_time.h"
#include "bench/fill_limit.h"
#include "bench/least_and_most.h"
#include "bench/play/frame_load.h"
#include "bench/play/headless_play.h"
#include "engine/particles/particle_system.h"
#include "engine/render/render_queue.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

// The busiest frame of each screen: the one with the most quads plus
// particles drawn over a whole play, and the game time after it. Found with
//   build/bench/play_measure --no-draw --peaks
// which prints these lines; run it again when the game's screens change (a
// moment whose screen no longer matches fails with a message saying so).
struct Moment {
  const char* name;
  const char* screen;
  double at;
};
constexpr Moment kMoments[] = {
    {"splash", "splash", 0.017},
    {"main", "main", 5.817},
    {"cars", "cars", 8.833},
    {"wash", "wash", 144.467},
    {"wash_to_repair", "wash->repair", 60.100},
    {"repair", "repair", 89.867},
    {"repair_to_cars", "repair->cars", 100.350},
};
constexpr double kHalfFrame = 0.5 / 60.0;

enum class Drawing { NullDevice, EngineSoftware, SdlSoftware };

int distinctTextures(const engine::RenderQueue& queue) {
  std::set<const engine::Texture*> textures;
  for (const engine::DrawCommand& command : queue.commands()) textures.insert(command.texture);
  return int(textures.size());
}

void busiestMoment(benchmark::State& state, const Moment& moment, Drawing drawing, bool batching) {
  // Declared first: the play's textures are freed through it when the play ends.
  bench::CountingDevice counting;
  bench::PlayOptions options;
  options.sdlRenderer = drawing == Drawing::SdlSoftware;
  options.audio = false;  // its thread's CPU would count in the frames' process time
  bench::HeadlessPlay play(options);
  counting.renderer = play.backend().device();
  engine::Director& director = play.engine().director();
  director.getTextureCache().setDevice(&counting);
  director.setSkipUnchangedFrames(false);
  if (!play.playUntil([&] { return director.getGameTime() >= moment.at - kHalfFrame; })) {
    state.SkipWithError("the play ended before the moment");
    return;
  }
  if (play.showing() != moment.screen) {
    state.SkipWithError(("the moment is on " + play.showing() + ", not " + moment.screen +
                         ": find the busiest frames again with play_measure --peaks")
                            .c_str());
    return;
  }
  director.renderQueue().setBatching(batching);
  counting.drawing = drawing != Drawing::NullDevice;
  auto drawFrame = [&] {
    play.backend().beginFrame();
    director.drawScene();
  };
  drawFrame();  // pictures made ready for the sizes they are drawn at, as in the frames before
  const bool drawn = drawing != Drawing::NullDevice;
  // Each frame is followed by one pass of each yardstick, so the two are
  // held against each other as the machine was at that moment.
  bench::Yardsticks sticks;
  std::vector<double> frames, sse2, avx2, copies;
  for (auto _ : state) {
    // Drawn whole each time: a screen that keeps its picture would otherwise redraw nothing.
    counting.clear({0, 0, 0, 255});
    const double before = bench::processCpuMs();
    drawFrame();
    frames.push_back(bench::processCpuMs() - before);
    if (!drawn) continue;
    state.PauseTiming();
    sse2.push_back(sticks.passMs(bench::Yardstick::Sse2Blend));
    avx2.push_back(sticks.passMs(bench::Yardstick::Avx2Blend));
    copies.push_back(sticks.passMs(bench::Yardstick::Copy));
    state.ResumeTiming();
  }
  const engine::RenderQueue& queue = director.getRenderQueue();
  const bench::FrameLoad load =
      bench::frameLoad(queue, director.getRunningScene(), director.getWinSize(), options.window);
  state.counters["quads"] = load.quads;
  state.counters["culled"] = load.culledQuads;
  state.counters["draw_calls"] = counting.drawCallsThisFrame();
  state.counters["textures_plus_systems"] = distinctTextures(queue) + load.particleSystems;
  state.counters["particles"] = load.particles;
  state.counters["particle_systems"] = load.particleSystems;
  state.counters["covered_px"] = load.coveredPixels;
  state.counters["covered_screens"] = load.coveredScreens();
  if (drawn) {
    const double screens = load.coveredScreens();
    // Frame by frame: its milliseconds a covered screen over the yardstick's pass after it.
    const auto againstPasses = [&](const std::vector<double>& passes) {
      std::vector<double> ratios;
      for (size_t i = 0; i < frames.size(); ++i) ratios.push_back(frames[i] / screens / passes[i]);
      return bench::median(ratios);
    };
    state.counters["ms_per_covered_screen"] = bench::median(frames) / screens;
    state.counters["fill_limit_ms"] = bench::median(sse2);
    state.counters["x_fill_limit"] = againstPasses(sse2);
    state.counters["memcpy_screen_ms"] = bench::median(copies);
    if (avx2.front() > 0) {
      state.counters["avx2_limit_ms"] = bench::median(avx2);
      state.counters["x_avx2_limit"] = againstPasses(avx2);
    }
  }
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
            ->Apply(bench::addLeastAndMost)
            ->Iterations(30)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime();
      }
}

// A hand-over: the first frame after which the screen is `to` where it was `from`.
struct HandOver {
  const char* name;
  const char* from;
  const char* to;
};
constexpr HandOver kHandOvers[] = {
    {"splash_to_main", "splash", "main"},
    {"main_to_cars", "main", "cars"},
    {"cars_to_wash", "cars", "wash"},
    {"wash_to_repair_begins", "wash", "wash->repair"},
    {"wash_to_repair_ends", "wash->repair", "repair"},
    {"repair_to_cars_begins", "repair", "repair->cars"},
    {"repair_to_cars_ends", "repair->cars", "cars"},
};

double threadCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void handOverFrame(benchmark::State& state, const HandOver& handOver) {
  for (auto _ : state) {
    bench::PlayOptions options;
    options.audio = false;
    options.workerThreads = true;
    bench::HeadlessPlay play(options);
    engine::TextureCache& cache = play.engine().textures();
    double frameMs = -1.0;
    for (std::string before = play.showing(); play.playing() && frameMs < 0;) {
      const auto started = std::chrono::steady_clock::now();
      const double cpuBefore = threadCpuMs();
      play.frame();
      const double cpu = threadCpuMs() - cpuBefore;
      // While pictures decode, the rest of the frame's 1/60 s is waited out,
      // as a real-time play gives it to the decoders.
      if (cache.backgroundLoadsPending() > 0)
        std::this_thread::sleep_until(started + std::chrono::microseconds(16667));
      const std::string after = play.showing();
      if (before == handOver.from && after == handOver.to) frameMs = cpu;
      before = after;
    }
    if (frameMs < 0) {
      state.SkipWithError("the play never made this hand-over");
      return;
    }
    state.SetIterationTime(frameMs / 1e3);
  }
}

void registerHandOvers() {
  for (const HandOver& handOver : kHandOvers)
    benchmark::RegisterBenchmark((std::string("handover/") + handOver.name + "/engine_software/live").c_str(),
                                 [&handOver](benchmark::State& state) { handOverFrame(state, handOver); })
        ->Apply(bench::addLeastAndMost)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

const bool registered = (registerMoments(), registerHandOvers(), true);

}  // namespace
