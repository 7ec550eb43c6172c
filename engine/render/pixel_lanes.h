// Four RGBA pixels at a time in portable vector lanes (GCC/clang vector
// extensions): 16 bytes as loaded, or two halves of eight 16-bit lanes, one
// lane a channel (R G B A R G B A), wide enough for a product of two bytes
// (the blends read the same 16 bytes as 16-bit lanes, a byte of each lane
// at a time). Moving between the forms uses SSE2 where the target has it (GCC
// lowers the generic shuffles badly), the generic shuffles everywhere else
// (ARM, the browser) and when POBBLEWICK_GENERIC_LANES is defined.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && !defined(POBBLEWICK_GENERIC_LANES)
#define POBBLEWICK_SSE2_LANES 1
#include <emmintrin.h>
#endif

namespace engine::lanes {

typedef uint8_t Bytes __attribute__((vector_size(16)));
typedef uint16_t Lanes __attribute__((vector_size(16)));
typedef uint32_t Words __attribute__((vector_size(16)));

inline Bytes load(const uint32_t* four) {
  Bytes b;
  std::memcpy(&b, four, sizeof b);
  return b;
}

inline void store(uint32_t* four, Bytes b) {
  std::memcpy(four, &b, sizeof b);
}

// Four pixels from four words held apart (texels picked one by one): built
// in registers, where storing them and loading them back as one would wait
// for the stores.
inline Bytes fromWords(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3) {
  return Bytes(Words{p0, p1, p2, p3});
}

inline Lanes splat(uint16_t x) {
  return Lanes{x, x, x, x, x, x, x, x};
}

// The first two pixels, and the last two, widened.
inline Lanes lowPair(Bytes b) {
#ifdef POBBLEWICK_SSE2_LANES
  return Lanes(_mm_unpacklo_epi8(__m128i(b), _mm_setzero_si128()));
#else
  return Lanes(__builtin_shufflevector(b, Bytes{}, 0, 16, 1, 16, 2, 16, 3, 16, 4, 16, 5, 16, 6, 16, 7, 16));
#endif
}

inline Lanes highPair(Bytes b) {
#ifdef POBBLEWICK_SSE2_LANES
  return Lanes(_mm_unpackhi_epi8(__m128i(b), _mm_setzero_si128()));
#else
  return Lanes(
      __builtin_shufflevector(b, Bytes{}, 8, 16, 9, 16, 10, 16, 11, 16, 12, 16, 13, 16, 14, 16, 15, 16));
#endif
}

// Two pairs narrowed back to four pixels; every lane must be at most 255.
inline Bytes narrowed(Lanes low, Lanes high) {
#ifdef POBBLEWICK_SSE2_LANES
  return Bytes(_mm_packus_epi16(__m128i(low), __m128i(high)));
#else
  return __builtin_shufflevector(Bytes(low), Bytes(high), 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26,
                                 28, 30);
#endif
}

// Of a pixel's green and alpha lanes (the high bytes of its two halves),
// the alpha in both.
inline Lanes alphaOfEachPixel(Lanes ga) {
#ifdef POBBLEWICK_SSE2_LANES
  return Lanes(_mm_shufflehi_epi16(_mm_shufflelo_epi16(__m128i(ga), 0xf5), 0xf5));
#else
  return __builtin_shufflevector(ga, ga, 1, 1, 3, 3, 5, 5, 7, 7);
#endif
}

// x / 255 rounded down in each lane, exact for every product of two bytes.
inline Lanes div255(Lanes x) {
#ifdef POBBLEWICK_SSE2_LANES
  // (x * 0x8081) >> 23, exact for every 16-bit x: one multiply and a shift.
  return Lanes(_mm_srli_epi16(_mm_mulhi_epu16(__m128i(x), _mm_set1_epi16(short(0x8081))), 7));
#else
  return (x + 1 + (x >> 8)) >> 8;
#endif
}

}  // namespace engine::lanes
