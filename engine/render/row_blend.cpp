#include "engine/render/row_blend.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Two pixels, a 16-bit lane for each channel: R G B A R G B A.
typedef uint16_t Lanes __attribute__((vector_size(16)));
typedef uint8_t Bytes __attribute__((vector_size(8)));

inline Lanes splat(uint16_t x) {
  return Lanes{x, x, x, x, x, x, x, x};
}

// x / 255 rounded down in each lane, exact for every product of two bytes.
inline Lanes div255(Lanes x) {
  return (x + 1 + (x >> 8)) >> 8;
}

inline Lanes load(const uint32_t* two) {
  Bytes bytes;
  std::memcpy(&bytes, two, sizeof bytes);
  return __builtin_convertvector(bytes, Lanes);
}

inline void store(uint32_t* two, Lanes lanes) {
  const Bytes bytes = __builtin_convertvector(lanes, Bytes);
  std::memcpy(two, &bytes, sizeof bytes);
}

// Each lane's texel alpha, with `alphaLane` in place of it in the alpha lanes.
inline Lanes alphaOf(Lanes src, Lanes alphaLane) {
  return __builtin_shufflevector(src, alphaLane, 3, 3, 3, 8, 7, 7, 7, 8);
}

template <SimpleBlend Mode, bool Tinted>
inline Lanes blendTwo(Lanes src, Lanes dst, Lanes tint) {
  if constexpr (Tinted) src = div255(src * tint);
  if constexpr (Mode == SimpleBlend::Replace) {
    return src;
  } else if constexpr (Mode == SimpleBlend::Blend) {
    // colour = src * a + dst * (255 - a); alpha = a + dstA * (255 - a)
    const Lanes a = alphaOf(src, splat(255));
    const Lanes rest = splat(255) - __builtin_shufflevector(src, src, 3, 3, 3, 3, 7, 7, 7, 7);
    return div255(src * a) + div255(dst * rest);
  } else {
    // colour = src * a + dst, at most 255; alpha kept
    const Lanes sum = div255(src * alphaOf(src, splat(0))) + dst;
    return sum | Lanes(sum > 255);  // all ones where over, 255 once narrowed
  }
}

template <SimpleBlend Mode, bool Tinted>
void blendLanes(uint32_t* dst, const uint32_t* src, int count, Color4B tint) {
  const Lanes t{tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a};
  int i = 0;
  for (; i + 2 <= count; i += 2) store(dst + i, blendTwo<Mode, Tinted>(load(src + i), load(dst + i), t));
  if (i < count) {
    uint32_t s[2] = {src[i], 0}, d[2] = {dst[i], 0};
    store(d, blendTwo<Mode, Tinted>(load(s), load(d), t));
    dst[i] = d[0];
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
void blendPixels(uint32_t* dst, const uint32_t* src, int count, Color4B tint) {
  for (int i = 0; i < count; ++i) {
    const uint32_t s = tinted<Tinted>(src[i], tint);
    // A clear texel leaves a multiplied pixel as it is.
    if (Mode == SimpleBlend::Multiply && s < 0x01000000u) continue;
    dst[i] = blendOne<Mode>(dst[i], s);
  }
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

}  // namespace

bool isTint(Color4B t) {
  return t.r != 255 || t.g != 255 || t.b != 255 || t.a != 255;
}

RowBlender rowBlenderFor(SimpleBlend mode, bool tinted) {
  return tinted ? blenderFor<true>(mode) : blenderFor<false>(mode);
}

}  // namespace engine
