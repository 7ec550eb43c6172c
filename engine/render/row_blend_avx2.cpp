#include "engine/render/row_blend_avx2.h"

#if (defined(__x86_64__) || defined(__i386__)) && !defined(POBBLEWICK_GENERIC_LANES)
#define POBBLEWICK_AVX2_BLENDS 1
#include <immintrin.h>

#endif

namespace engine {

#ifdef POBBLEWICK_AVX2_BLENDS
namespace {

#define AVX2 __attribute__((target("avx2")))

// x / 255 rounded down in each 16-bit lane, as (x * 0x8081) >> 23: exact for every 16-bit x.
AVX2 inline __m256i div255(__m256i x) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(short(0x8081))), 7);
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

// All ones in the lanes of the first count pixels of eight.
AVX2 inline __m256i firstLanes(int count) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Eight texels laid over eight pixels; with Whole false, only over the
// pixels of `lanes` (the others neither read nor written, their texels clear).
template <SimpleBlend Mode, bool Tinted, bool Whole>
AVX2 inline void layEight(uint32_t* dst, __m256i s, __m256i tint, __m256i lanes) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaBytes = _mm256_set1_epi32(int(0xff000000u));
  auto* to = reinterpret_cast<__m256i*>(dst);
  if constexpr (Mode != SimpleBlend::Replace) {
    // Eight clear texels change nothing; eight opaque ones, untinted, are laid over as they are.
    if (_mm256_testz_si256(s, alphaBytes)) return;
    if (Whole && Mode == SimpleBlend::Blend && !Tinted && _mm256_testc_si256(s, alphaBytes)) {
      _mm256_storeu_si256(to, s);
      return;
    }
  }
  const __m256i d =
      Whole ? _mm256_loadu_si256(to) : _mm256_maskload_epi32(reinterpret_cast<int*>(dst), lanes);
  // unpack and pack both work within each 128-bit half, so the pixels come back in order.
  const __m256i low =
      blendPairs<Mode, Tinted>(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), tint);
  const __m256i high =
      blendPairs<Mode, Tinted>(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), tint);
  const __m256i out = _mm256_packus_epi16(low, high);
  if constexpr (Whole)
    _mm256_storeu_si256(to, out);
  else
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), lanes, out);
}

AVX2 inline __m256i tintLanes(Color4B tint) {
  return _mm256_set1_epi64x(
      int64_t(uint64_t(tint.r) | uint64_t(tint.g) << 16 | uint64_t(tint.b) << 32 | uint64_t(tint.a) << 48));
}

template <SimpleBlend Mode, bool Tinted>
AVX2 void blendEight(uint32_t* dst, const uint32_t* src, int count, Color4B tint) {
  const __m256i t = tintLanes(tint);
  int i = 0;
  for (; i + 8 <= count; i += 8)
    layEight<Mode, Tinted, true>(dst + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), t,
                                 t);
  if (i < count) {
    // The last one to seven pixels, masked.
    const __m256i lanes = firstLanes(count - i);
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), lanes);
    layEight<Mode, Tinted, false>(dst + i, s, t, lanes);
  }
}

// Where eight pixels of a walk sample: (v >> 16) * stride + (u >> 16) in each lane.
AVX2 inline __m256i walkIndices(__m256i u, __m256i v, __m256i stride) {
  return _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(v, 16), stride), _mm256_srli_epi32(u, 16));
}

template <SimpleBlend Mode, bool Tinted>
AVX2 void walkEight(uint32_t* dst, const TexelWalk& walk, int count, Color4B tint) {
  const __m256i t = tintLanes(tint);
  const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i u = _mm256_add_epi32(_mm256_set1_epi32(int(walk.u)),
                               _mm256_mullo_epi32(steps, _mm256_set1_epi32(int(walk.du))));
  __m256i v = _mm256_add_epi32(_mm256_set1_epi32(int(walk.v)),
                               _mm256_mullo_epi32(steps, _mm256_set1_epi32(int(walk.dv))));
  const __m256i du = _mm256_set1_epi32(int(walk.du * 8)), dv = _mm256_set1_epi32(int(walk.dv * 8));
  const __m256i stride = _mm256_set1_epi32(int(walk.stride));
  const auto* texels = reinterpret_cast<const int*>(walk.texels);
  int i = 0;
  for (; i + 8 <= count; i += 8, u = _mm256_add_epi32(u, du), v = _mm256_add_epi32(v, dv))
    layEight<Mode, Tinted, true>(dst + i, _mm256_i32gather_epi32(texels, walkIndices(u, v, stride), 4), t, t);
  if (i < count) {
    // The last one to seven pixels, masked: the lanes past them may lie outside the picture.
    const __m256i lanes = firstLanes(count - i);
    const __m256i s =
        _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), texels, walkIndices(u, v, stride), lanes, 4);
    layEight<Mode, Tinted, false>(dst + i, s, t, lanes);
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

template <bool Tinted>
WalkBlender eightWalkerFor(SimpleBlend mode) {
  switch (mode) {
    case SimpleBlend::Blend:
      return walkEight<SimpleBlend::Blend, Tinted>;
    case SimpleBlend::Add:
      return walkEight<SimpleBlend::Add, Tinted>;
    case SimpleBlend::Replace:
      return walkEight<SimpleBlend::Replace, Tinted>;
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

WalkBlender eightPixelWalkerFor(SimpleBlend mode, bool tinted) {
  if (!eightPixelBlendsAvailable()) return nullptr;
  return tinted ? eightWalkerFor<true>(mode) : eightWalkerFor<false>(mode);
}

#else

bool eightPixelBlendsAvailable() {
  return false;
}

RowBlender eightPixelBlenderFor(SimpleBlend, bool) {
  return nullptr;
}

WalkBlender eightPixelWalkerFor(SimpleBlend, bool) {
  return nullptr;
}

#endif

}  // namespace engine
