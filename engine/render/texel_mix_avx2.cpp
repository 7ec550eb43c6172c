/*
 * Mixes eight pixels a step, either between two columns gathered from one row or between two rows,
 * and tells the caller how many it did. The entry points ask eightPixelBlendsAvailable() at run
 * time before entering the AVX2 code; built for another processor family or with
 * POBBLEWICK_GENERIC_LANES, they return 0 and the caller mixes the whole row.
 */
#include "engine/render/texel_mix_avx2.h"

#include "engine/render/row_blend_avx2.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(POBBLEWICK_GENERIC_LANES)
#define POBBLEWICK_AVX2_MIXES 1
#include <immintrin.h>
#endif

namespace engine {

#ifdef POBBLEWICK_AVX2_MIXES
namespace {

// Turns AVX2 on for single functions, so the rest of the file still runs on processors without it.
#define AVX2 __attribute__((target("avx2")))

// Four pixels widened in order, a channel a 16-bit lane, mixed by weights
// in the same order: a + (b - a) * w / 256 as (a * (256 - w) + b * w) / 256.
AVX2 inline __m256i mixFour(__m128i a, __m128i b, __m256i weights) {
  // The two products add up to at most 255 * 256 = 65280, which fits an unsigned 16-bit lane; the
  // shift must therefore be the logical one, as the top bit is not a sign.
  const __m256i wide = _mm256_add_epi16(
      _mm256_mullo_epi16(_mm256_cvtepu8_epi16(a), _mm256_sub_epi16(_mm256_set1_epi16(256), weights)),
      _mm256_mullo_epi16(_mm256_cvtepu8_epi16(b), weights));
  return _mm256_srli_epi16(wide, 8);
}

// Eight pixels of two mixed fours, narrowed back in order.
AVX2 inline __m256i mixEight(__m256i a, __m256i b, __m256i lowWeights, __m256i highWeights) {
  const __m256i low = mixFour(_mm256_castsi256_si128(a), _mm256_castsi256_si128(b), lowWeights);
  const __m256i high = mixFour(_mm256_extracti128_si256(a, 1), _mm256_extracti128_si256(b, 1), highWeights);
  // The pack works in each 128-bit half apart and leaves the quarters as low, high, low, high;
  // 0xd8 takes them as 0, 2, 1, 3, which puts the pixels back in order.
  return _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xd8);
}

AVX2 int mixAcrossWithAvx2(const uint32_t* texels, const int* left, const int* right,
                           const lanes::Lanes* pairWeights, uint32_t* out, int width) {
  const auto* base = reinterpret_cast<const int*>(texels);
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m256i a =
        _mm256_i32gather_epi32(base, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(left + x)), 4);
    const __m256i b =
        _mm256_i32gather_epi32(base, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(right + x)), 4);
    // One lane vector holds two columns' weights, so column x starts at x / 2: for x = 8, w covers
    // columns 8 to 11 and w + 1 columns 12 to 15.
    const auto* w = reinterpret_cast<const __m256i*>(pairWeights + x / 2);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                        mixEight(a, b, _mm256_loadu_si256(w), _mm256_loadu_si256(w + 1)));
  }
  return x;
}

AVX2 int mixDownWithAvx2(const uint32_t* top, const uint32_t* bottom, uint32_t weight, uint32_t* out,
                         int width) {
  const __m256i w = _mm256_set1_epi16(short(weight));
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + x));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + x));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), mixEight(a, b, w, w));
  }
  // For a width of 21 this is 16, and five pixels are left to the caller.
  return x;
}

#undef AVX2

}  // namespace

int mixAcrossEight(const uint32_t* texels, const int* left, const int* right, const lanes::Lanes* pairWeights,
                   uint32_t* out, int width) {
  return eightPixelBlendsAvailable() ? mixAcrossWithAvx2(texels, left, right, pairWeights, out, width) : 0;
}

int mixDownEight(const uint32_t* top, const uint32_t* bottom, uint32_t weight, uint32_t* out, int width) {
  return eightPixelBlendsAvailable() ? mixDownWithAvx2(top, bottom, weight, out, width) : 0;
}

#else

int mixAcrossEight(const uint32_t*, const int*, const int*, const lanes::Lanes*, uint32_t*, int) {
  return 0;
}

int mixDownEight(const uint32_t*, const uint32_t*, uint32_t, uint32_t*, int) {
  return 0;
}

#endif

}  // namespace engine
