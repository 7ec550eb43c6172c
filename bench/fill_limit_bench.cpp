// The fill limit on this machine: one pass of a plain, well-compiled blend of
// a 1024 x 768 RGBA picture onto a 1024 x 768 screen, every pixel blended.
// The busiest moments' costs are held against it.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/fill_limit.h"
#include "bench/play/frame_load.h"

namespace {

void BM_FillLimit(benchmark::State& state) {
  const size_t pixels = size_t(bench::kScreenPixels);
  std::vector<uint32_t> screen(pixels, 0xff204060u), picture(pixels);
  for (size_t i = 0; i < pixels; ++i) picture[i] = uint32_t(i * 2654435761u);
  for (auto _ : state) {
    bench::blendPictureOnto(screen.data(), picture.data(), pixels);
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = double(pixels);
  state.counters["pixels_per_s"] =
      benchmark::Counter(double(pixels), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FillLimit)
    ->Name("fill_limit/blend_rgba_screen")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
