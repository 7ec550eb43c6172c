#include "bench/fill_limit.h"

#include <algorithm>

#include "bench/cpu_time.h"
#include "bench/play/frame_load.h"

namespace bench {

// Each pixel as two pairs of 8-bit channels, each pair in the low bytes of
// two 16-bit halves, so one multiply weighs two channels: red and blue, then
// green and alpha (the picture's alpha weighed against 255 gives
// alpha = srcA + dstA * (1 - srcA)). Dividing by 255 rounds to nearest. The
// loop has no branches, so the compiler turns it into vector code.
void blendPictureOnto(uint32_t* __restrict screen, const uint32_t* __restrict picture, size_t pixels) {
  for (size_t i = 0; i < pixels; ++i) {
    const uint32_t s = picture[i], d = screen[i];
    const uint32_t a = s >> 24, keep = 255 - a;
    uint32_t rb = (s & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * keep + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ga = (((s >> 8) & 0xffu) | 0x00ff0000u) * a + ((d >> 8) & 0x00ff00ffu) * keep + 0x00800080u;
    ga = (ga + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    screen[i] = rb | ga;
  }
}

ScreenAndPicture screenAndPicture() {
  const size_t pixels = size_t(kScreenPixels);
  ScreenAndPicture pair{std::vector<uint32_t>(pixels), std::vector<uint32_t>(pixels)};
  for (size_t i = 0; i < pixels; ++i) {
    pair.picture[i] = uint32_t(i * 2654435761u);
    pair.screen[i] = uint32_t(i * 40503u) | 0xff000000u;
  }
  return pair;
}

double fillLimitMs() {
  ScreenAndPicture pair = screenAndPicture();
  std::vector<double> passes;
  for (int pass = 0; pass < 41; ++pass) {
    const double before = processCpuMs();
    blendPictureOnto(pair.screen.data(), pair.picture.data(), pair.screen.size());
    passes.push_back(processCpuMs() - before);
  }
  std::sort(passes.begin(), passes.end());
  return passes[passes.size() / 2];
}

}  // namespace bench
