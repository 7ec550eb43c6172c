#include "engine/render/polygon_fill.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// x / 255 rounded down, exact for every product of two bytes.
inline uint32_t div255(uint32_t x) {
  return (x * 0x8081u) >> 23;
}

inline uint32_t channel(uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xffu;
}

inline uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return r | (g << 8) | (b << 16) | (a << 24);
}

// The texel tinted: each channel times the tint's.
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
inline void blendOnto(uint32_t& dst, uint32_t src) {
  const uint32_t sa = src >> 24;
  if constexpr (Mode == SimpleBlend::Replace) {
    dst = src;
    return;
  } else {
    if (Mode != SimpleBlend::Modulate && sa == 0) return;
    if (Mode == SimpleBlend::Blend && sa == 255) {
      dst = src;
      return;
    }
    const uint32_t d = dst;
    const uint32_t rest = 255 - sa;
    uint32_t out[4];
    for (int i = 0; i < 3; ++i) {
      const uint32_t s = channel(src, i * 8), t = channel(d, i * 8);
      if constexpr (Mode == SimpleBlend::Blend) out[i] = div255(s * sa) + div255(t * rest);
      if constexpr (Mode == SimpleBlend::Add) out[i] = std::min(div255(s * sa) + t, 255u);
      if constexpr (Mode == SimpleBlend::Modulate) out[i] = div255(s * t);
      if constexpr (Mode == SimpleBlend::Multiply) out[i] = std::min(div255(s * t) + div255(t * rest), 255u);
    }
    out[3] = Mode == SimpleBlend::Blend ? sa + div255((d >> 24) * rest) : d >> 24;
    dst = pack(out[0], out[1], out[2], out[3]);
  }
}

struct Span {
  uint32_t* row;
  int from, to;  // pixels [from, to)
  float u, v;    // texel coordinates at the first pixel's centre
  float du, dv;  // per pixel to the right
};

// a + (b - a) * weight / 256 for each of the four channels, two at a time.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t rb = ((a & 0x00ff00ffu) * (256 - weight) + (b & 0x00ff00ffu) * weight) >> 8;
  const uint32_t ga = (((a >> 8) & 0x00ff00ffu) * (256 - weight) + ((b >> 8) & 0x00ff00ffu) * weight) >> 8;
  return (rb & 0x00ff00ffu) | ((ga & 0x00ff00ffu) << 8);
}

// The four texels around (u, v), in texel units, weighed by nearness.
inline uint32_t smoothTexel(const PixelBuffer& picture, float u, float v) {
  const float fu = u - 0.5f, fv = v - 0.5f;
  const int x = int(std::floor(fu)), y = int(std::floor(fv));
  const auto wx = uint32_t((fu - float(x)) * 256.0f), wy = uint32_t((fv - float(y)) * 256.0f);
  const int maxX = picture.width - 1, maxY = picture.height - 1;
  const int x0 = std::clamp(x, 0, maxX), x1 = std::clamp(x + 1, 0, maxX);
  const uint32_t* top = picture.row(std::clamp(y, 0, maxY));
  const uint32_t* bottom = picture.row(std::clamp(y + 1, 0, maxY));
  return mix(mix(top[x0], top[x1], wx), mix(bottom[x0], bottom[x1], wx), wy);
}

// Fully transparent texels change nothing under these blends.
constexpr bool skipsClear(SimpleBlend mode) {
  return mode == SimpleBlend::Blend || mode == SimpleBlend::Add || mode == SimpleBlend::Multiply;
}

template <SimpleBlend Mode, bool Tinted, bool Smooth>
void fillSpan(const Span& span, const PixelBuffer& picture, Color4B tint) {
  const int maxX = picture.width - 1, maxY = picture.height - 1;
  float u = span.u, v = span.v;
  for (int x = span.from; x < span.to; ++x, u += span.du, v += span.dv) {
    uint32_t texel;
    if constexpr (Smooth) {
      texel = smoothTexel(picture, u, v);
    } else {
      texel = picture.row(std::clamp(int(v), 0, maxY))[std::clamp(int(u), 0, maxX)];
    }
    if (skipsClear(Mode) && texel < 0x01000000u) continue;
    blendOnto<Mode>(span.row[x], tinted<Tinted>(texel, tint));
  }
}

// A smoothed span along a texel row (an upright picture): the two rows and
// their weights are the same for the whole span, u steps in 16.16 fixed point.
template <SimpleBlend Mode, bool Tinted>
void fillUprightSpan(const Span& span, const PixelBuffer& picture, Color4B tint) {
  const int maxX = picture.width - 1, maxY = picture.height - 1;
  const float fv = span.v - 0.5f;
  const int y = int(std::floor(fv));
  const auto wy = uint32_t((fv - float(y)) * 256.0f);
  const uint32_t* top = picture.row(std::clamp(y, 0, maxY));
  const uint32_t* bottom = picture.row(std::clamp(y + 1, 0, maxY));
  auto u = int64_t(double(span.u - 0.5f) * 65536.0);
  const auto du = int64_t(double(span.du) * 65536.0);
  for (int x = span.from; x < span.to; ++x, u += du) {
    const auto ix = int(u >> 16);
    const auto wx = uint32_t(u >> 8) & 0xffu;
    const int x0 = std::clamp(ix, 0, maxX), x1 = std::clamp(ix + 1, 0, maxX);
    const uint32_t a = top[x0], b = top[x1], c = bottom[x0], d = bottom[x1];
    if (skipsClear(Mode) && (a | b | c | d) < 0x01000000u) continue;
    const uint32_t texel = wy == 0 ? mix(a, b, wx) : mix(mix(a, b, wx), mix(c, d, wx), wy);
    blendOnto<Mode>(span.row[x], tinted<Tinted>(texel, tint));
  }
}

using SpanFiller = void (*)(const Span&, const PixelBuffer&, Color4B);

// A picture laid on one to one: texel (x, y) onto pixel (left + x, top + y).
template <SimpleBlend Mode, bool Tinted>
void blitRows(PixelBuffer& target, const PixelRect& area, int left, int top, const PixelBuffer& picture,
              Color4B tint) {
  for (int y = area.top; y < area.bottom; ++y) {
    uint32_t* row = target.row(y);
    const uint32_t* from = picture.row(y - top) - left;
    for (int x = area.left; x < area.right; ++x) {
      const uint32_t texel = from[x];
      if (skipsClear(Mode) && texel < 0x01000000u) continue;
      blendOnto<Mode>(row[x], tinted<Tinted>(texel, tint));
    }
  }
}

using RowBlitter = void (*)(PixelBuffer&, const PixelRect&, int, int, const PixelBuffer&, Color4B);

template <bool Tinted>
RowBlitter blitterFor(SimpleBlend mode) {
  switch (mode) {
    case SimpleBlend::Add:
      return blitRows<SimpleBlend::Add, Tinted>;
    case SimpleBlend::Replace:
      return blitRows<SimpleBlend::Replace, Tinted>;
    case SimpleBlend::Modulate:
      return blitRows<SimpleBlend::Modulate, Tinted>;
    case SimpleBlend::Multiply:
      return blitRows<SimpleBlend::Multiply, Tinted>;
    case SimpleBlend::Blend:
      break;
  }
  return blitRows<SimpleBlend::Blend, Tinted>;
}

enum class Sampling { Nearest, Smooth, SmoothUpright };

template <SimpleBlend Mode, bool Tinted>
SpanFiller fillerFor(Sampling sampling) {
  if (sampling == Sampling::Nearest) return fillSpan<Mode, Tinted, false>;
  if (sampling == Sampling::Smooth) return fillSpan<Mode, Tinted, true>;
  return fillUprightSpan<Mode, Tinted>;
}

template <bool Tinted>
SpanFiller fillerFor(SimpleBlend mode, Sampling sampling) {
  switch (mode) {
    case SimpleBlend::Add:
      return fillerFor<SimpleBlend::Add, Tinted>(sampling);
    case SimpleBlend::Replace:
      return fillerFor<SimpleBlend::Replace, Tinted>(sampling);
    case SimpleBlend::Modulate:
      return fillerFor<SimpleBlend::Modulate, Tinted>(sampling);
    case SimpleBlend::Multiply:
      return fillerFor<SimpleBlend::Multiply, Tinted>(sampling);
    case SimpleBlend::Blend:
      break;
  }
  return fillerFor<SimpleBlend::Blend, Tinted>(sampling);
}

SpanFiller fillerFor(const FillStyle& style, Sampling sampling) {
  const Color4B t = style.tint;
  const bool tinted = t.r != 255 || t.g != 255 || t.b != 255 || t.a != 255;
  return tinted ? fillerFor<true>(style.blend, sampling) : fillerFor<false>(style.blend, sampling);
}

// The first pixel whose centre is at or right of (or below) the edge.
inline int firstPixelFrom(float edge) {
  return int(std::ceil(edge - 0.5f));
}

}  // namespace

void blitPicture(PixelBuffer& target, const PixelRect& clip, int left, int top, const PixelBuffer& picture,
                 FillStyle style) {
  const PixelRect area{std::max({clip.left, 0, left}), std::max({clip.top, 0, top}),
                       std::min({clip.right, target.width, left + picture.width}),
                       std::min({clip.bottom, target.height, top + picture.height})};
  if (area.empty()) return;
  const Color4B t = style.tint;
  const bool tinted = t.r != 255 || t.g != 255 || t.b != 255 || t.a != 255;
  (tinted ? blitterFor<true>(style.blend) : blitterFor<false>(style.blend))(target, area, left, top, picture,
                                                                            t);
}

bool UvMap::through(const Vec2 p[3], const Vec2 uv[3], UvMap& map) {
  const float ax = p[1].x - p[0].x, ay = p[1].y - p[0].y;
  const float bx = p[2].x - p[0].x, by = p[2].y - p[0].y;
  const float det = ax * by - bx * ay;
  if (std::fabs(det) < 1e-6f) return false;
  const float du1 = uv[1].x - uv[0].x, du2 = uv[2].x - uv[0].x;
  const float dv1 = uv[1].y - uv[0].y, dv2 = uv[2].y - uv[0].y;
  map.ux = (du1 * by - du2 * ay) / det;
  map.uy = (du2 * ax - du1 * bx) / det;
  map.vx = (dv1 * by - dv2 * ay) / det;
  map.vy = (dv2 * ax - dv1 * bx) / det;
  map.u0 = uv[0].x - map.ux * p[0].x - map.uy * p[0].y;
  map.v0 = uv[0].y - map.vx * p[0].x - map.vy * p[0].y;
  return true;
}

void fillConvexPolygon(PixelBuffer& target, const PixelRect& clip, const Vec2* points, int count,
                       const UvMap& uv, const PixelBuffer& picture, FillStyle style) {
  if (count < 3 || picture.width <= 0 || picture.height <= 0) return;
  float top = points[0].y, bottom = top;
  for (int i = 1; i < count; ++i) {
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  const int firstRow = std::max({clip.top, 0, firstPixelFrom(top)});
  const int endRow = std::min({clip.bottom, target.height, firstPixelFrom(bottom)});
  const int left = std::max(clip.left, 0), right = std::min(clip.right, target.width);
  // Texel coordinates rather than 0..1.
  const float w = float(picture.width), h = float(picture.height);
  const UvMap m{uv.u0 * w, uv.ux * w, uv.uy * w, uv.v0 * h, uv.vx * h, uv.vy * h};
  const Sampling sampling = !style.smooth  ? Sampling::Nearest
                            : m.vx == 0.0f ? Sampling::SmoothUpright
                                           : Sampling::Smooth;
  const SpanFiller fill = fillerFor(style, sampling);
  for (int y = firstRow; y < endRow; ++y) {
    const float cy = float(y) + 0.5f;
    float from = INFINITY, to = -INFINITY;
    for (int i = 0; i < count; ++i) {
      const Vec2 a = points[i], b = points[(i + 1) % count];
      if ((a.y <= cy) == (b.y <= cy)) continue;  // the edge does not cross this row's centre line
      const float x = a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y);
      from = std::min(from, x);
      to = std::max(to, x);
    }
    const int x0 = std::max(left, firstPixelFrom(from));
    const int x1 = std::min(right, firstPixelFrom(to));
    if (x0 >= x1) continue;
    const float cx = float(x0) + 0.5f;
    fill({target.row(y), x0, x1, m.u0 + m.ux * cx + m.uy * cy, m.v0 + m.vx * cx + m.vy * cy, m.ux, m.vx},
         picture, style.tint);
  }
}

}  // namespace engine
