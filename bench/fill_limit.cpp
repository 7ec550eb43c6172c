#include "bench/fill_limit.h"

#include <algorithm>

#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <immintrin.h>
#endif

#include "bench/cpu_time.h"
#include "bench/play/frame_load.h"

namespace bench {

namespace {

// One pixel, portably: two pairs of 8-bit channels, each pair in the low
// bytes of two 16-bit halves, so one multiply weighs two channels: red and
// blue, then green and alpha (the picture's alpha weighed against 255 gives
// alpha = srcA + dstA * (1 - srcA)). Dividing by 255 rounds to nearest.
inline uint32_t blendOne(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24, keep = 255 - a;
  uint32_t rb = (s & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * keep + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  uint32_t ga = (((s >> 8) & 0xffu) | 0x00ff0000u) * a + ((d >> 8) & 0x00ff00ffu) * keep + 0x00800080u;
  ga = (ga + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return rb | ga;
}

}  // namespace

// Where the processor has SSE2 (every x86-64), four pixels a step, each
// channel in a 16-bit lane: the way a drawing loop reaches this machine's
// limit. The same arithmetic as blendOne, so the result is the same.
void blendPictureOnto(uint32_t* __restrict screen, const uint32_t* __restrict picture, size_t pixels) {
  size_t i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i opaque = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  for (; i + 4 <= pixels; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(screen + i));
    __m128i out[2];
    for (int h = 0; h < 2; ++h) {
      const __m128i sw = h ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
      const __m128i dw = h ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
      const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sw, 0xff), 0xff);
      const __m128i src = _mm_or_si128(_mm_and_si128(sw, colour), opaque);
      const __m128i x = _mm_add_epi16(
          _mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(dw, _mm_sub_epi16(k255, a))), half);
      out[h] = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(screen + i), _mm_packus_epi16(out[0], out[1]));
  }
#endif
  for (; i < pixels; ++i) screen[i] = blendOne(picture[i], screen[i]);
}

#ifdef __SSE2__
#define AVX2 __attribute__((target("avx2")))

// Four pixels widened in order to sixteen 16-bit lanes and blended as above.
AVX2 static __m256i blendFourWide(const uint32_t* picture, const uint32_t* screen) {
  const __m256i k255 = _mm256_set1_epi16(255), half = _mm256_set1_epi16(128);
  const __m256i alphaLanes = _mm256_set1_epi64x(int64_t(0xffff) << 48);
  const __m256i sw = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(picture)));
  const __m256i dw = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(screen)));
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sw, 0xff), 0xff);
  const __m256i weighed = _mm256_mullo_epi16(_mm256_blendv_epi8(sw, k255, alphaLanes), a);
  const __m256i x =
      _mm256_add_epi16(_mm256_add_epi16(weighed, _mm256_mullo_epi16(dw, _mm256_sub_epi16(k255, a))), half);
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// Eight pixels a step: two fours, narrowed back in order.
AVX2 static void blendEightAtATime(uint32_t* __restrict screen, const uint32_t* __restrict picture,
                                   size_t pixels) {
  size_t i = 0;
  for (; i + 8 <= pixels; i += 8) {
    const __m256i packed = _mm256_packus_epi16(blendFourWide(picture + i, screen + i),
                                               blendFourWide(picture + i + 4, screen + i + 4));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(screen + i), _mm256_permute4x64_epi64(packed, 0xd8));
  }
  for (; i < pixels; ++i) screen[i] = blendOne(picture[i], screen[i]);
}
#undef AVX2
#endif

bool blendPictureOntoAvx2(uint32_t* screen, const uint32_t* picture, size_t pixels) {
#ifdef __SSE2__
  if (!__builtin_cpu_supports("avx2")) return false;
  blendEightAtATime(screen, picture, pixels);
  return true;
#else
  (void)screen, (void)picture, (void)pixels;
  return false;
#endif
}

void copyPictureOnto(uint32_t* screen, const uint32_t* picture, size_t pixels) {
  std::memcpy(screen, picture, pixels * sizeof *screen);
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

Yardsticks::Yardsticks() : pair_(screenAndPicture()) {}

double Yardsticks::passMs(Yardstick yardstick) {
  uint32_t* screen = pair_.screen.data();
  const uint32_t* picture = pair_.picture.data();
  const size_t pixels = pair_.screen.size();
  const double before = processCpuMs();
  switch (yardstick) {
    case Yardstick::Sse2Blend:
      blendPictureOnto(screen, picture, pixels);
      break;
    case Yardstick::Avx2Blend:
      if (!blendPictureOntoAvx2(screen, picture, pixels)) return 0.0;
      break;
    case Yardstick::Copy:
      copyPictureOnto(screen, picture, pixels);
      break;
  }
  return processCpuMs() - before;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double fillLimitMs(Yardstick yardstick) {
  Yardsticks sticks;
  std::vector<double> passes;
  for (int pass = 0; pass < 41; ++pass) passes.push_back(sticks.passMs(yardstick));
  return median(std::move(passes));
}

}  // namespace bench
