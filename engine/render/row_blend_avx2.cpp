#include "engine/render/row_blend_avx2.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(POBBLEWICK_GENERIC_LANES)
#define POBBLEWICK_AVX2_BLENDS 1
#include <immintrin.h>

#include <cstring>
#endif

namespace engine {

#ifdef POBBLEWICK_AVX2_BLENDS
namespace {

#define AVX2 __attribute__((target("avx2")))

// x / 255 rounded down in each 16-bit lane, exact for every product of two bytes.
AVX2 inline __m256i div255(__m256i x) {
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// Two pixels a 128-bit half, a channel a 16-bit lane (R G B A R G B A).
template <SimpleBlend Mode, bool Tinted>
AVX2 inline __m256i blendPairs(__m256i src, __m256i dst, __m256i tint) {
  if constexpr (Tinted) src = div255(_mm256_mullo_epi16(src, tint));
  if constexpr (Mode == SimpleBlend::Replace) {
    return src;
  } else {
    const __m256i alphaLanes = _mm256_set1_epi64x(int64_t(0xffff) << 48);
    const __m256i k255 = _mm256_set1_epi16(255);
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xff), 0xff);
    if constexpr (Mode == SimpleBlend::Blend) {
      // colour = src * a + dst * (255 - a); alpha = a + dstA * (255 - a)
      const __m256i weight = _mm256_or_si256(a, _mm256_and_si256(alphaLanes, k255));
      return _mm256_add_epi16(div255(_mm256_mullo_epi16(src, weight)),
                              div255(_mm256_mullo_epi16(dst, _mm256_sub_epi16(k255, a))));
    } else {
      // colour = src * a + dst, at most 255; alpha kept
      const __m256i sum =
          _mm256_add_epi16(div255(_mm256_mullo_epi16(src, _mm256_andnot_si256(alphaLanes, a))), dst);
      return _mm256_min_epu16(sum, k255);
    }
  }
}

template <SimpleBlend Mode, bool Tinted>
AVX2 inline void blendStep(uint32_t* dst, const uint32_t* src, __m256i tint) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaBytes = _mm256_set1_epi32(int(0xff000000u));
  const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
  if constexpr (Mode != SimpleBlend::Replace) {
    // Eight clear texels change nothing; eight opaque ones, untinted, are laid over as they are.
    if (_mm256_testz_si256(s, alphaBytes)) return;
    if (Mode == SimpleBlend::Blend && !Tinted && _mm256_testc_si256(s, alphaBytes)) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), s);
      return;
    }
  }
  const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
  // unpack and pack both work within each 128-bit half, so the pixels come back in order.
  const __m256i low =
      blendPairs<Mode, Tinted>(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), tint);
  const __m256i high =
      blendPairs<Mode, Tinted>(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), tint);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_packus_epi16(low, high));
}

template <SimpleBlend Mode, bool Tinted>
AVX2 void blendEight(uint32_t* dst, const uint32_t* src, int count, Color4B tint) {
  const __m256i t = _mm256_set1_epi64x(
      int64_t(uint64_t(tint.r) | uint64_t(tint.g) << 16 | uint64_t(tint.b) << 32 | uint64_t(tint.a) << 48));
  int i = 0;
  for (; i + 8 <= count; i += 8) blendStep<Mode, Tinted>(dst + i, src + i, t);
  if (i < count) {
    // The last one to seven pixels, through a row of eight.
    const size_t rest = size_t(count - i) * sizeof *dst;
    uint32_t s[8] = {}, d[8] = {};
    std::memcpy(s, src + i, rest);
    std::memcpy(d, dst + i, rest);
    blendStep<Mode, Tinted>(d, s, t);
    std::memcpy(dst + i, d, rest);
  }
}

#undef AVX2

template <bool Tinted>
RowBlender eightFor(SimpleBlend mode) {
  switch (mode) {
    case SimpleBlend::Blend:
      return blendEight<SimpleBlend::Blend, Tinted>;
    case SimpleBlend::Add:
      return blendEight<SimpleBlend::Add, Tinted>;
    case SimpleBlend::Replace:
      return Tinted ? blendEight<SimpleBlend::Replace, true> : nullptr;  // untinted: a row copy
    case SimpleBlend::Modulate:
    case SimpleBlend::Multiply:
      break;
  }
  return nullptr;
}

}  // namespace

bool eightPixelBlendsAvailable() {
  static const bool available = __builtin_cpu_supports("avx2");
  return available;
}

RowBlender eightPixelBlenderFor(SimpleBlend mode, bool tinted) {
  if (!eightPixelBlendsAvailable()) return nullptr;
  return tinted ? eightFor<true>(mode) : eightFor<false>(mode);
}

#else

bool eightPixelBlendsAvailable() {
  return false;
}

RowBlender eightPixelBlenderFor(SimpleBlend, bool) {
  return nullptr;
}

#endif

}  // namespace engine
