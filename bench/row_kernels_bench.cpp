// The engine's own row kernels on the fill limit's screen and picture: a
// 1024 x 768 picture laid over a screen a row at a time, every pixel (the
// picture's alphas are mixed, so few steps take a short cut), four pixels a
// step and eight (AVX2, skipped where the processor has none), blended,
// tinted and blended, and added; beside fill_limit/... they say how near the
// kernels are to the machine's limit.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "bench/fill_limit.h"
#include "bench/least_and_most.h"
#include "engine/render/row_blend_avx2.h"

namespace {

constexpr int kWidth = 1024;

void BM_RowKernels(benchmark::State& state, engine::RowKernels kernels, engine::SimpleBlend mode,
                   engine::Color4B tint) {
  if (kernels == engine::RowKernels::EightPixels && !engine::eightPixelBlendsAvailable()) {
    state.SkipWithError("this processor has no AVX2");
    return;
  }
  bench::ScreenAndPicture pair = bench::screenAndPicture();
  const engine::RowBlender blend = engine::rowBlenderFor(mode, engine::isTint(tint), kernels);
  const auto rows = int(pair.screen.size() / kWidth);
  for (auto _ : state) {
    for (int y = 0; y < rows; ++y)
      blend(pair.screen.data() + size_t(y) * kWidth, pair.picture.data() + size_t(y) * kWidth, kWidth, tint);
    benchmark::DoNotOptimize(pair.screen.data());
    benchmark::ClobberMemory();
  }
}

void registerRowKernels() {
  const std::pair<engine::RowKernels, const char*> kernels[] = {{engine::RowKernels::FourPixels, "four"},
                                                                {engine::RowKernels::EightPixels, "eight"}};
  struct Blend {
    const char* name;
    engine::SimpleBlend mode;
    engine::Color4B tint;
  };
  const Blend blends[] = {{"blend", engine::SimpleBlend::Blend, {255, 255, 255, 255}},
                          {"tinted_blend", engine::SimpleBlend::Blend, {200, 150, 255, 180}},
                          {"add", engine::SimpleBlend::Add, {255, 255, 255, 255}}};
  for (const auto& [kernel, kernelName] : kernels)
    for (const Blend& b : blends)
      benchmark::RegisterBenchmark(
          (std::string("row_kernels/") + kernelName + "/" + b.name + "_screen").c_str(),
          [kernel, b](benchmark::State& state) { BM_RowKernels(state, kernel, b.mode, b.tint); })
          ->Unit(benchmark::kMillisecond)
          ->MeasureProcessCPUTime()
          ->Apply(bench::addLeastAndMost);
}

const bool registered = (registerRowKernels(), true);

}  // namespace
