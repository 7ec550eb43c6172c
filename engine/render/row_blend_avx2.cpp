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

// Eight pixels as two vectors of 16-bit lanes, a channel a lane: red and
// blue (the low byte of each half of a pixel's word), green and alpha (the
// high byte), as in the four-pixel lanes.
struct Channels {
  __m256i rb, ga;
};

AVX2 inline Channels channelsOf(__m256i eight) {
  return {_mm256_and_si256(eight, _mm256_set1_epi16(255)), _mm256_srli_epi16(eight, 8)};
}

AVX2 inline __m256i joined(__m256i rb, __m256i ga) {
  return _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
}

// Of each pixel's green and alpha lanes, the alpha in both.
AVX2 inline __m256i alphaOfEachPixel(__m256i ga) {
  const __m256i alphaBytes = _mm256_setr_epi8(2, 3, 2, 3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15, 2, 3, 2,
                                              3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15);
  return _mm256_shuffle_epi8(ga, alphaBytes);
}

template <SimpleBlend Mode, bool Tinted>
AVX2 inline __m256i blendChannels(__m256i src, __m256i dst, Channels tint) {
  Channels s = channelsOf(src);
  if constexpr (Tinted)
    s = {div255(_mm256_mullo_epi16(s.rb, tint.rb)), div255(_mm256_mullo_epi16(s.ga, tint.ga))};
  if constexpr (Mode == SimpleBlend::Replace) {
    return joined(s.rb, s.ga);
  } else {
    const __m256i k255 = _mm256_set1_epi16(255);
    const Channels d = channelsOf(dst);
    const __m256i a = alphaOfEachPixel(s.ga);
    if constexpr (Mode == SimpleBlend::Blend) {
      // colour = src * a + dst * (255 - a); alpha = a + dstA * (255 - a)
      const __m256i keep = _mm256_sub_epi16(k255, a);
      const __m256i rb =
          _mm256_add_epi16(div255(_mm256_mullo_epi16(s.rb, a)), div255(_mm256_mullo_epi16(d.rb, keep)));
      const __m256i ga = _mm256_add_epi16(div255(_mm256_mullo_epi16(s.ga, _mm256_blend_epi16(a, k255, 0xaa))),
                                          div255(_mm256_mullo_epi16(d.ga, keep)));
      return joined(rb, ga);
    } else {
      // colour = src * a + dst, at most 255; alpha kept
      const __m256i rb = _mm256_add_epi16(div255(_mm256_mullo_epi16(s.rb, a)), d.rb);
      const __m256i ga = _mm256_add_epi16(
          div255(_mm256_mullo_epi16(s.ga, _mm256_blend_epi16(a, _mm256_setzero_si256(), 0xaa))), d.ga);
      return joined(_mm256_min_epu16(rb, k255), _mm256_min_epu16(ga, k255));
    }
  }
}

// All ones in the lanes of the first count pixels of eight.
AVX2 inline __m256i firstLanes(int count) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// Eight texels laid over eight pixels; with Whole false, only over the
// pixels of `lanes` (the others neither read nor written, their texels clear).
// With Skips, runs of eight clear texels (and of eight opaque ones, laid over
// untinted) take a short cut, which pays where such runs are long: rows of a
// picture, not the scattered texels of a walk, where the branch is a guess.
template <SimpleBlend Mode, bool Tinted, bool Whole, bool Skips>
AVX2 inline void layEight(uint32_t* dst, __m256i s, Channels tint, __m256i lanes) {
  const __m256i alphaBytes = _mm256_set1_epi32(int(0xff000000u));
  auto* to = reinterpret_cast<__m256i*>(dst);
  if constexpr (Mode != SimpleBlend::Replace && Skips) {
    if (_mm256_testz_si256(s, alphaBytes)) return;
    if (Whole && Mode == SimpleBlend::Blend && !Tinted && _mm256_testc_si256(s, alphaBytes)) {
      _mm256_storeu_si256(to, s);
      return;
    }
  }
  const __m256i d =
      Whole ? _mm256_loadu_si256(to) : _mm256_maskload_epi32(reinterpret_cast<int*>(dst), lanes);
  const __m256i out = blendChannels<Mode, Tinted>(s, d, tint);
  if constexpr (Whole)
    _mm256_storeu_si256(to, out);
  else
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), lanes, out);
}

AVX2 inline Channels tintLanes(Color4B tint) {
  return {_mm256_set1_epi32(int(uint32_t(tint.r) | uint32_t(tint.b) << 16)),
          _mm256_set1_epi32(int(uint32_t(tint.g) | uint32_t(tint.a) << 16))};
}

template <SimpleBlend Mode, bool Tinted>
AVX2 void blendEight(uint32_t* dst, const uint32_t* src, int count, Color4B tint) {
  const Channels t = tintLanes(tint);
  int i = 0;
  for (; i + 8 <= count; i += 8)
    layEight<Mode, Tinted, true, true>(dst + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)),
                                       t, _mm256_setzero_si256());
  if (i < count) {
    // The last one to seven pixels, masked.
    const __m256i lanes = firstLanes(count - i);
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), lanes);
    layEight<Mode, Tinted, false, true>(dst + i, s, t, lanes);
  }
}

// Where eight pixels of a walk sample: (v >> 16) * stride + (u >> 16) in each
// lane, as one multiply-add of 16-bit halves (whole texels, v's low and u's
// high, against the stride and 1: a picture's sides are under 32768), which
// costs a fraction of a 32-bit multiply.
AVX2 inline __m256i walkIndices(__m256i u, __m256i v, __m256i strideAndOne) {
  const __m256i texel =
      _mm256_or_si256(_mm256_and_si256(u, _mm256_set1_epi32(int(0xffff0000u))), _mm256_srli_epi32(v, 16));
  return _mm256_madd_epi16(texel, strideAndOne);
}

template <SimpleBlend Mode, bool Tinted>
AVX2 void walkEight(uint32_t* dst, const TexelWalk& walk, int count, Color4B tint) {
  const Channels t = tintLanes(tint);
  const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i u = _mm256_add_epi32(_mm256_set1_epi32(int(walk.u)),
                               _mm256_mullo_epi32(steps, _mm256_set1_epi32(int(walk.du))));
  __m256i v = _mm256_add_epi32(_mm256_set1_epi32(int(walk.v)),
                               _mm256_mullo_epi32(steps, _mm256_set1_epi32(int(walk.dv))));
  const __m256i du = _mm256_set1_epi32(int(walk.du * 8)), dv = _mm256_set1_epi32(int(walk.dv * 8));
  const __m256i stride = _mm256_set1_epi32(int(walk.stride | 1u << 16));
  const auto* texels = reinterpret_cast<const int*>(walk.texels);
  // A walk of more than eight and not of whole steps ends on eight pixels
  // worked out first, from the pixels as they are, and stored last: where
  // they overlap the whole steps each comes out the same either way, and no
  // step is masked.
  const int last = count - 8;
  const bool overlapTail = last > 0 && count % 8 != 0;
  __m256i tail = _mm256_setzero_si256();
  if (overlapTail) {
    const __m256i lu = _mm256_add_epi32(u, _mm256_set1_epi32(int(walk.du * uint32_t(last))));
    const __m256i lv = _mm256_add_epi32(v, _mm256_set1_epi32(int(walk.dv * uint32_t(last))));
    tail = blendChannels<Mode, Tinted>(_mm256_i32gather_epi32(texels, walkIndices(lu, lv, stride), 4),
                                       _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + last)), t);
  }
  int i = 0;
  for (; i + 8 <= count; i += 8, u = _mm256_add_epi32(u, du), v = _mm256_add_epi32(v, dv))
    layEight<Mode, Tinted, true, false>(dst + i, _mm256_i32gather_epi32(texels, walkIndices(u, v, stride), 4),
                                        t, _mm256_setzero_si256());
  if (overlapTail) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + last), tail);
  } else if (i < count) {
    // The last one to seven pixels, masked: the lanes past them may lie outside the picture.
    const __m256i lanes = firstLanes(count - i);
    const __m256i s =
        _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), texels, walkIndices(u, v, stride), lanes, 4);
    layEight<Mode, Tinted, false, false>(dst + i, s, t, lanes);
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
