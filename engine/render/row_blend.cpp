#include "engine/render/row_blend.h"

#include <algorithm>
#include <cstring>

#include "engine/render/pixel_lanes.h"
#include "engine/render/row_blend_avx2.h"

namespace engine {
namespace {

using lanes::Lanes;

// Four pixels as two vectors of 16-bit lanes, each channel a lane: red and
// blue (the low byte of each half of a pixel's word), green and alpha (the
// high byte). Splitting and joining them is a mask and a shift, and each
// vector holds all four pixels, so no widening or narrowing is needed.
struct Channels {
  Lanes rb, ga;
};

inline Channels channelsOf(lanes::Bytes four) {
  return {Lanes(four) & 255, Lanes(four) >> 8};
}

inline lanes::Bytes joined(Channels c) {
  return lanes::Bytes(c.rb | (c.ga << 8));
}

// Every lane 255 where the lane holds an alpha (the odd ones of ga), 0 elsewhere.
constexpr Lanes kAlpha255{0, 255, 0, 255, 0, 255, 0, 255};

template <SimpleBlend Mode, bool Tinted>
inline lanes::Bytes blendFour(lanes::Bytes src, lanes::Bytes dst, Channels tint) {
  using lanes::div255;
  Channels s = channelsOf(src);
  if constexpr (Tinted) s = {div255(s.rb * tint.rb), div255(s.ga * tint.ga)};
  if constexpr (Mode == SimpleBlend::Replace) {
    return joined(s);
  } else {
    const Channels d = channelsOf(dst);
    const Lanes a = lanes::alphaOfEachPixel(s.ga);
    if constexpr (Mode == SimpleBlend::Blend) {
      // colour = src * a + dst * (255 - a); alpha = a + dstA * (255 - a)
      const Lanes keep = 255 - a;
      return joined({div255(s.rb * a) + div255(d.rb * keep),
                     div255(s.ga * ((a & ~kAlpha255) | kAlpha255)) + div255(d.ga * keep)});
    } else {
      // colour = src * a + dst, at most 255; alpha kept
      const Lanes rb = div255(s.rb * a) + d.rb, ga = div255(s.ga * (a & ~kAlpha255)) + d.ga;
      const Lanes rbOver = Lanes(rb > 255), gaOver = Lanes(ga > 255);
      return joined({(rb & ~rbOver) | (255 & rbOver), (ga & ~gaOver) | (255 & gaOver)});
    }
  }
}

inline Channels tintLanes(Color4B tint) {
  return {Lanes{tint.r, tint.b, tint.r, tint.b, tint.r, tint.b, tint.r, tint.b},
          Lanes{tint.g, tint.a, tint.g, tint.a, tint.g, tint.a, tint.g, tint.a}};
}

// Four texels laid over four pixels; any and all are the four or-ed and and-ed together.
template <SimpleBlend Mode, bool Tinted>
inline void layFour(uint32_t* dst, lanes::Bytes src, uint32_t any, uint32_t all, Channels tint) {
  if constexpr (Mode != SimpleBlend::Replace) {
    // Four clear texels change nothing; four opaque ones, untinted, are laid over as they are.
    if (any < 0x01000000u) return;
    if (Mode == SimpleBlend::Blend && !Tinted && all >= 0xff000000u) {
      lanes::store(dst, src);
      return;
    }
  }
  lanes::store(dst, blendFour<Mode, Tinted>(src, lanes::load(dst), tint));
}

// words[0, count) for count < 4, in fixed-size moves (a call to memcpy costs more than the copy).
inline void copyFew(uint32_t* to, const uint32_t* from, int count) {
  if (count & 2) std::memcpy(to, from, 2 * sizeof *to);
  if (count & 1) std::memcpy(to + (count & 2), from + (count & 2), sizeof *to);
}

// The last one to three pixels of a row, through a row of four; the texels past them are clear.
template <SimpleBlend Mode, bool Tinted>
inline void layFew(uint32_t* dst, lanes::Bytes src, int count, Channels tint) {
  uint32_t d[4] = {};
  copyFew(d, dst, count);
  lanes::store(d, blendFour<Mode, Tinted>(src, lanes::load(d), tint));
  copyFew(dst, d, count);
}

template <SimpleBlend Mode, bool Tinted>
void blendLanes(uint32_t* dst, const uint32_t* src, int count, Color4B tint) {
  const Channels t = tintLanes(tint);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const uint32_t* s = src + i;
    layFour<Mode, Tinted>(dst + i, lanes::load(s), s[0] | s[1] | s[2] | s[3], s[0] & s[1] & s[2] & s[3], t);
  }
  if (const int rest = count - i; rest > 0) {
    const uint32_t* s = src + i;
    layFew<Mode, Tinted>(dst + i, lanes::fromWords(s[0], rest > 1 ? s[1] : 0, rest > 2 ? s[2] : 0, 0), rest,
                         t);
  }
}

// Texel i of a walk.
inline uint32_t walked(const TexelWalk& w, uint32_t i) {
  return w.texels[size_t((w.v + i * w.dv) >> 16) * w.stride + ((w.u + i * w.du) >> 16)];
}

template <SimpleBlend Mode, bool Tinted>
void walkLanes(uint32_t* dst, const TexelWalk& walk, int count, Color4B tint) {
  const Channels t = tintLanes(tint);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const auto at = uint32_t(i);
    const uint32_t t0 = walked(walk, at), t1 = walked(walk, at + 1), t2 = walked(walk, at + 2),
                   t3 = walked(walk, at + 3);
    layFour<Mode, Tinted>(dst + i, lanes::fromWords(t0, t1, t2, t3), t0 | t1 | t2 | t3, t0 & t1 & t2 & t3, t);
  }
  if (const int rest = count - i; rest > 0) {
    const auto at = uint32_t(i);
    const uint32_t t0 = walked(walk, at), t1 = rest > 1 ? walked(walk, at + 1) : 0,
                   t2 = rest > 2 ? walked(walk, at + 2) : 0;
    layFew<Mode, Tinted>(dst + i, lanes::fromWords(t0, t1, t2, 0), rest, t);
  }
}

void copyRow(uint32_t* dst, const uint32_t* src, int count, Color4B) {
  std::memcpy(dst, src, size_t(count) * sizeof *dst);
}

// The blends left to one pixel at a time.
inline uint32_t div255(uint32_t x) {
  return (x * 0x8081u) >> 23;
}

inline uint32_t channel(uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xffu;
}

inline uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return r | (g << 8) | (b << 16) | (a << 24);
}

template <bool Tinted>
inline uint32_t tinted(uint32_t texel, Color4B tint) {
  if constexpr (!Tinted) {
    return texel;
  } else {
    return pack(div255(channel(texel, 0) * tint.r), div255(channel(texel, 8) * tint.g),
                div255(channel(texel, 16) * tint.b), div255(channel(texel, 24) * tint.a));
  }
}

template <SimpleBlend Mode>
inline uint32_t blendOne(uint32_t d, uint32_t src) {
  const uint32_t rest = 255 - (src >> 24);
  uint32_t out[3];
  for (int i = 0; i < 3; ++i) {
    const uint32_t s = channel(src, i * 8), t = channel(d, i * 8);
    if constexpr (Mode == SimpleBlend::Modulate) out[i] = div255(s * t);
    if constexpr (Mode == SimpleBlend::Multiply) out[i] = std::min(div255(s * t) + div255(t * rest), 255u);
  }
  return pack(out[0], out[1], out[2], d >> 24);
}

template <SimpleBlend Mode, bool Tinted>
inline void layOne(uint32_t& dst, uint32_t texel, Color4B tint) {
  const uint32_t s = tinted<Tinted>(texel, tint);
  // A clear texel leaves a multiplied pixel as it is.
  if (Mode == SimpleBlend::Multiply && s < 0x01000000u) return;
  dst = blendOne<Mode>(dst, s);
}

template <SimpleBlend Mode, bool Tinted>
void blendPixels(uint32_t* dst, const uint32_t* src, int count, Color4B tint) {
  for (int i = 0; i < count; ++i) layOne<Mode, Tinted>(dst[i], src[i], tint);
}

template <SimpleBlend Mode, bool Tinted>
void walkPixels(uint32_t* dst, const TexelWalk& walk, int count, Color4B tint) {
  for (int i = 0; i < count; ++i) layOne<Mode, Tinted>(dst[i], walked(walk, uint32_t(i)), tint);
}

template <bool Tinted>
RowBlender blenderFor(SimpleBlend mode) {
  switch (mode) {
    case SimpleBlend::Add:
      return blendLanes<SimpleBlend::Add, Tinted>;
    case SimpleBlend::Replace:
      return Tinted ? blendLanes<SimpleBlend::Replace, true> : copyRow;
    case SimpleBlend::Modulate:
      return blendPixels<SimpleBlend::Modulate, Tinted>;
    case SimpleBlend::Multiply:
      return blendPixels<SimpleBlend::Multiply, Tinted>;
    case SimpleBlend::Blend:
      break;
  }
  return blendLanes<SimpleBlend::Blend, Tinted>;
}

template <bool Tinted>
WalkBlender walkerFor(SimpleBlend mode) {
  switch (mode) {
    case SimpleBlend::Add:
      return walkLanes<SimpleBlend::Add, Tinted>;
    case SimpleBlend::Replace:
      return walkLanes<SimpleBlend::Replace, Tinted>;
    case SimpleBlend::Modulate:
      return walkPixels<SimpleBlend::Modulate, Tinted>;
    case SimpleBlend::Multiply:
      return walkPixels<SimpleBlend::Multiply, Tinted>;
    case SimpleBlend::Blend:
      break;
  }
  return walkLanes<SimpleBlend::Blend, Tinted>;
}

}  // namespace

bool isTint(Color4B t) {
  return t.r != 255 || t.g != 255 || t.b != 255 || t.a != 255;
}

namespace {
RowKernels& kernelsInUse() {
  static RowKernels kernels = eightPixelBlendsAvailable() ? RowKernels::EightPixels : RowKernels::FourPixels;
  return kernels;
}
}  // namespace

RowKernels rowKernels() {
  return kernelsInUse();
}

bool useRowKernels(RowKernels kernels) {
  if (kernels == RowKernels::EightPixels && !eightPixelBlendsAvailable()) return false;
  kernelsInUse() = kernels;
  return true;
}

RowBlender rowBlenderFor(SimpleBlend mode, bool tinted) {
  return rowBlenderFor(mode, tinted, kernelsInUse());
}

RowBlender rowBlenderFor(SimpleBlend mode, bool tinted, RowKernels kernels) {
  if (kernels == RowKernels::EightPixels)
    if (RowBlender eight = eightPixelBlenderFor(mode, tinted)) return eight;
  return tinted ? blenderFor<true>(mode) : blenderFor<false>(mode);
}

WalkBlender walkBlenderFor(SimpleBlend mode, bool tinted) {
  return walkBlenderFor(mode, tinted, kernelsInUse());
}

WalkBlender walkBlenderFor(SimpleBlend mode, bool tinted, RowKernels kernels) {
  if (kernels == RowKernels::EightPixels)
    if (WalkBlender eight = eightPixelWalkerFor(mode, tinted)) return eight;
  return tinted ? walkerFor<true>(mode) : walkerFor<false>(mode);
}

}  // namespace engine
