// The fill limit on this machine: one pass of a plain, well-compiled blend of
// a 1024 x 768 RGBA picture onto a 1024 x 768 screen, every pixel blended.
// The busiest moments' costs are held against it.
#include <benchmark/benchmark.h>

#include "bench/fill_limit.h"
#include "bench/least_and_most.h"

namespace {

void BM_FillLimit(benchmark::State& state) {
  bench::ScreenAndPicture pair = bench::screenAndPicture();
  const size_t pixels = pair.screen.size();
  for (auto _ : state) {
    bench::blendPictureOnto(pair.screen.data(), pair.picture.data(), pixels);
    benchmark::DoNotOptimize(pair.screen.data());
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = double(pixels);
  state.counters["pixels_per_s"] =
      benchmark::Counter(double(pixels), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FillLimit)
    ->Name("fill_limit/blend_rgba_screen")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Apply(bench::addLeastAndMost);

}  // namespace
