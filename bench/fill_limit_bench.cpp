// The fill limit on this machine: one pass of a plain, well-compiled blend of
// a 1024 x 768 RGBA picture onto a 1024 x 768 screen, every pixel blended,
// four pixels a step (SSE2) and eight (AVX2); and a copy of the picture, the
// memory's own limit.
// The busiest moments' costs are held against it.
#include <benchmark/benchmark.h>

#include "bench/fill_limit.h"
#include "bench/least_and_most.h"

namespace {

void BM_FillLimit(benchmark::State& state, bench::Yardstick yardstick) {
  bench::ScreenAndPicture pair = bench::screenAndPicture();
  const size_t pixels = pair.screen.size();
  if (yardstick == bench::Yardstick::Avx2Blend &&
      !bench::blendPictureOntoAvx2(pair.screen.data(), pair.picture.data(), pixels)) {
    state.SkipWithError("this processor has no AVX2");
    return;
  }
  for (auto _ : state) {
    if (yardstick == bench::Yardstick::Sse2Blend)
      bench::blendPictureOnto(pair.screen.data(), pair.picture.data(), pixels);
    else if (yardstick == bench::Yardstick::Avx2Blend)
      bench::blendPictureOntoAvx2(pair.screen.data(), pair.picture.data(), pixels);
    else
      bench::copyPictureOnto(pair.screen.data(), pair.picture.data(), pixels);
    benchmark::DoNotOptimize(pair.screen.data());
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = double(pixels);
  state.counters["pixels_per_s"] =
      benchmark::Counter(double(pixels), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK_CAPTURE(BM_FillLimit, sse2, bench::Yardstick::Sse2Blend)
    ->Name("fill_limit/blend_rgba_screen")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Apply(bench::addLeastAndMost);
BENCHMARK_CAPTURE(BM_FillLimit, avx2, bench::Yardstick::Avx2Blend)
    ->Name("fill_limit/blend_rgba_screen_avx2")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Apply(bench::addLeastAndMost);
BENCHMARK_CAPTURE(BM_FillLimit, copy, bench::Yardstick::Copy)
    ->Name("fill_limit/memcpy_screen")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Apply(bench::addLeastAndMost);

}  // namespace
