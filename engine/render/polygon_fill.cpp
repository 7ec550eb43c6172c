#include "engine/render/polygon_fill.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/row_blend.h"
#include "engine/render/texel_mix.h"

namespace engine {
namespace {

struct Span {
  uint32_t* row;
  int from, to;  // pixels [from, to)
  float u, v;    // texel coordinates at the first pixel's centre
  float du, dv;  // per pixel to the right
  // The pixels written, inside [from, to): their texels are those the whole
  // span gives them, stepped to from its first pixel.
  int shownFrom, shownTo;
};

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

// Texels are sampled a run at a time into a buffer, then laid over the run.
constexpr int kRun = 64;

// How a fill lays texels over its target: a row of them, or a walk.
struct Blenders {
  RowBlender row;
  WalkBlender walk;
};

// Nearest texels along any direction, u and v in 16.16 fixed point. A
// span's texel coordinates step in a straight line, so when both of its ends
// sample inside the picture every pixel does, and none needs clamping: the
// texels are walked and laid over in one pass.
bool fillNearestInside(const Span& span, const PixelBuffer& picture, WalkBlender walk, Color4B tint) {
  constexpr float kOne = 65536.0f;  // a power of two: the products are exact
  constexpr int kMaxSide = 32767;   // a texel coordinate in 16.16 fits 31 bits
  if (picture.width > kMaxSide || picture.height > kMaxSide) return false;
  const int n = span.to - span.from;
  const auto u0 = int64_t(span.u * kOne), v0 = int64_t(span.v * kOne);
  const auto du = int64_t(span.du * kOne), dv = int64_t(span.dv * kOne);
  const int64_t u1 = u0 + du * (n - 1), v1 = v0 + dv * (n - 1);
  const int64_t width = int64_t(picture.width) << 16, height = int64_t(picture.height) << 16;
  if (std::min(u0, u1) < 0 || std::max(u0, u1) >= width || std::min(v0, v1) < 0 || std::max(v0, v1) >= height)
    return false;
  const int skipped = span.shownFrom - span.from;
  walk(span.row + span.shownFrom,
       {picture.pixels.data(), uint32_t(picture.width), uint32_t(u0 + du * skipped),
        uint32_t(v0 + dv * skipped), uint32_t(du), uint32_t(dv)},
       span.shownTo - span.shownFrom, tint);
  return true;
}

// Nearest or four-texel sampling along any direction.
template <bool Smooth>
void fillSpan(const Span& span, const PixelBuffer& picture, Blenders blend, Color4B tint) {
  if constexpr (!Smooth)
    if (fillNearestInside(span, picture, blend.walk, tint)) return;
  const int maxX = picture.width - 1, maxY = picture.height - 1;
  float u = span.u, v = span.v;
  // Stepped one pixel at a time, as the whole span's texels are.
  for (int x = span.from; x < span.shownFrom; ++x) {
    u += span.du;
    v += span.dv;
  }
  uint32_t texels[kRun];
  for (int x = span.shownFrom; x < span.shownTo; x += kRun) {
    const int n = std::min(kRun, span.shownTo - x);
    for (int i = 0; i < n; ++i, u += span.du, v += span.dv) {
      if constexpr (Smooth) {
        texels[i] = smoothTexel(picture, u, v);
      } else {
        texels[i] = picture.row(std::clamp(int(v), 0, maxY))[std::clamp(int(u), 0, maxX)];
      }
    }
    blend.row(span.row + x, texels, n, tint);
  }
}

// A smoothed span along a texel row (an upright picture): the two rows and
// their weights are the same for the whole span, u steps in 16.16 fixed point.
void fillUprightSpan(const Span& span, const PixelBuffer& picture, Blenders blend, Color4B tint) {
  const int maxX = picture.width - 1, maxY = picture.height - 1;
  const float fv = span.v - 0.5f;
  const int y = int(std::floor(fv));
  const auto wy = uint32_t((fv - float(y)) * 256.0f);
  const uint32_t* top = picture.row(std::clamp(y, 0, maxY));
  const uint32_t* bottom = picture.row(std::clamp(y + 1, 0, maxY));
  const auto du = int64_t(double(span.du) * 65536.0);
  auto u = int64_t(double(span.u - 0.5f) * 65536.0) + du * (span.shownFrom - span.from);
  uint32_t texels[kRun];
  for (int x = span.shownFrom; x < span.shownTo; x += kRun) {
    const int n = std::min(kRun, span.shownTo - x);
    for (int i = 0; i < n; ++i, u += du) {
      const auto ix = int(u >> 16);
      const auto wx = uint32_t(u >> 8) & 0xffu;
      const int x0 = std::clamp(ix, 0, maxX), x1 = std::clamp(ix + 1, 0, maxX);
      const uint32_t a = top[x0], b = top[x1], c = bottom[x0], d = bottom[x1];
      texels[i] = wy == 0 ? mix(a, b, wx) : mix(mix(a, b, wx), mix(c, d, wx), wy);
    }
    blend.row(span.row + x, texels, n, tint);
  }
}

using SpanFiller = void (*)(const Span&, const PixelBuffer&, Blenders, Color4B);

enum class Sampling { Nearest, Smooth, SmoothUpright };

SpanFiller fillerFor(Sampling sampling) {
  if (sampling == Sampling::Nearest) return fillSpan<false>;
  if (sampling == Sampling::Smooth) return fillSpan<true>;
  return fillUprightSpan;
}

// Fully transparent texels change nothing under these blends.
constexpr bool skipsClear(SimpleBlend mode) {
  return mode == SimpleBlend::Blend || mode == SimpleBlend::Add || mode == SimpleBlend::Multiply;
}

// A polygon's edges, one a lane: where a row's centre line crosses them is
// one vector sum, product and quotient per row rather than one per edge, the
// very values working each edge out alone gives. A triangle's first edge is
// in the fourth lane again (crossing it twice changes neither end).
class Edges {
 public:
  Edges(const Vec2* points, int count) {
    for (int lane = 0; lane < 4; ++lane) {
      const int i = lane < count ? lane : 0;
      const Vec2 a = points[i], b = points[(i + 1) % count];
      ax_[lane] = a.x;
      ay_[lane] = a.y;
      by_[lane] = b.y;
      dx_[lane] = b.x - a.x;
      dy_[lane] = b.y - a.y;
    }
  }

  // The leftmost and rightmost crossing of the line y = cy, or +inf and -inf
  // where no edge crosses it.
  void crossings(float cy, float& from, float& to) const {
    const Floats c = {cy, cy, cy, cy};
    // An edge crosses when one end is on or above the line and the other below it.
    const Ints crosses = (ay_ <= c) != (by_ <= c);
    const Floats x = ax_ + (c - ay_) * dx_ / dy_;
    const Floats inf = {INFINITY, INFINITY, INFINITY, INFINITY};
    from = least(select(crosses, x, inf));
    to = -least(select(crosses, -x, inf));
  }

 private:
  typedef float Floats __attribute__((vector_size(16)));
  typedef int32_t Ints __attribute__((vector_size(16)));

  static Floats select(Ints mask, Floats yes, Floats no) {
    return Floats((Ints(yes) & mask) | (Ints(no) & ~mask));
  }
  static Floats lesser(Floats a, Floats b) { return select(b < a, b, a); }
  static float least(Floats v) {
    v = lesser(v, __builtin_shufflevector(v, v, 2, 3, 0, 1));
    return lesser(v, __builtin_shufflevector(v, v, 1, 0, 3, 2))[0];
  }

  Floats ax_, ay_, by_, dx_, dy_;
};

// A row trimmed to the texels that show, widened over the clear texels
// beside it (still inside the area) to whole steps of eight: under the
// blends that skip clear texels one leaves its pixel as it is, and the row
// kernels then need no masked last step, which costs a short row (a
// particle's) as much as its whole steps do.
void widenOverClear(int& from, int& to, const PixelRect& area) {
  constexpr int kStep = 8;
  const int whole = (to - from + kStep - 1) / kStep * kStep;
  if (from + whole <= area.right)
    to = from + whole;
  else if (to - whole >= area.left)
    from = to - whole;
}

// The first pixel whose centre is at or right of (or below) the edge. The
// edge is held well inside an int first (no crossing is +-infinity), and
// rounded up by hand: std::ceil without SSE4.1 is a long sequence, and a
// turned picture's rows spend much of their set-up in it.
inline int firstPixelFrom(float edge) {
  const float e = std::clamp(edge - 0.5f, -1e9f, 1e9f);
  const int down = int(e);  // toward zero
  return down + (float(down) < e ? 1 : 0);
}

// The pixels of a row whose nearest texels may lie in a picture's hull:
// each of its eight sides as a half-plane a x + b y <= c of pixel centres,
// moved out by as far as a fill's stepped texel coordinates can stray from
// the map's own, so that no pixel whose texel shows is ever left out.
class HullSpans {
 public:
  HullSpans(const TexelHull& hull, const UvMap& m, float slack) {
    const float sides[8][3] = {{-1, 0, -hull.minU},    {1, 0, hull.maxU},      {0, -1, -hull.minV},
                               {0, 1, hull.maxV},      {-1, -1, -hull.minSum}, {1, 1, hull.maxSum},
                               {-1, 1, -hull.minDiff}, {1, -1, hull.maxDiff}};
    for (const auto& [alpha, beta, gamma] : sides) {
      const float a = alpha * m.ux + beta * m.vx, b = alpha * m.uy + beta * m.vy;
      const float c = gamma + slack * (std::fabs(alpha) + std::fabs(beta)) - alpha * m.u0 - beta * m.v0;
      // x <= (c - b y) / a where a > 0, x >= it where a < 0; a side along the rows bounds y alone.
      if (std::fabs(a) > kFlat)
        (a > 0 ? most_ : least_).push(c / a, b / a);
      else
        rows_.push(c, b);
    }
  }

  // Narrows [from, to) to the pixels of the row at centre cy inside the sides.
  void narrow(float cy, int& from, int& to) const {
    // A quarter of a pixel more each side, for the rounding of the bounds themselves.
    constexpr float kSafety = 0.25f;
    float least = -INFINITY, most = INFINITY;
    for (int i = 0; i < least_.count; ++i) least = std::max(least, least_.at[i] - least_.per[i] * cy);
    for (int i = 0; i < most_.count; ++i) most = std::min(most, most_.at[i] - most_.per[i] * cy);
    for (int i = 0; i < rows_.count; ++i)
      if (rows_.at[i] - rows_.per[i] * cy < 0) most = -INFINITY;  // the row lies outside that side
    from = std::max(from, firstPixelFrom(least - kSafety));
    to = std::min(to, firstPixelFrom(most + kSafety));
  }

 private:
  static constexpr float kFlat = 1e-9f;
  // Bounds at - per * cy.
  struct Bounds {
    float at[8], per[8];
    int count = 0;
    void push(float a, float p) {
      at[count] = a;
      per[count++] = p;
    }
  };
  Bounds least_, most_, rows_;
};

}  // namespace

void blitPicture(PixelBuffer& target, const PixelRect& clip, int left, int top, const PixelBuffer& picture,
                 FillStyle style, const PictureCoverage* coverage) {
  const PixelRect area{std::max({clip.left, 0, left}), std::max({clip.top, 0, top}),
                       std::min({clip.right, target.width, left + picture.width}),
                       std::min({clip.bottom, target.height, top + picture.height})};
  if (area.empty()) return;
  SimpleBlend mode = style.blend;
  // An opaque picture blended at full alpha covers what is under it.
  if (coverage && coverage->opaque && mode == SimpleBlend::Blend && style.tint.a == 255)
    mode = SimpleBlend::Replace;
  const bool trimmed = coverage && skipsClear(mode);
  const RowBlender blend = rowBlenderFor(mode, isTint(style.tint));
  for (int y = area.top; y < area.bottom; ++y) {
    int from = area.left, to = area.right;
    if (trimmed) {
      const RowExtent shows = coverage->rows[size_t(y - top)];
      from = std::max(from, left + shows.from);
      to = std::min(to, left + shows.to);
      if (from < to) widenOverClear(from, to, area);
    }
    if (from < to) blend(target.row(y) + from, picture.row(y - top) + (from - left), to - from, style.tint);
  }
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
                       const UvMap& uv, const PixelBuffer& picture, FillStyle style, const PixelRect& within,
                       const TexelHull* hull) {
  if (count < 3 || count > 4 || picture.width <= 0 || picture.height <= 0) return;
  // Nearest texels under a blend that skips clear ones: those outside the hull show nothing.
  if (hull && (style.smooth || !skipsClear(style.blend))) hull = nullptr;
  if (hull && hull->empty) return;
  float top = points[0].y, bottom = top;
  for (int i = 1; i < count; ++i) {
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  const int firstRow = std::max({clip.top, within.top, 0, firstPixelFrom(top)});
  const int endRow = std::min({clip.bottom, within.bottom, target.height, firstPixelFrom(bottom)});
  const int left = std::max(clip.left, 0), right = std::min(clip.right, target.width);
  // Texel coordinates rather than 0..1.
  const float w = float(picture.width), h = float(picture.height);
  const UvMap m{uv.u0 * w, uv.ux * w, uv.uy * w, uv.v0 * h, uv.vx * h, uv.vy * h};
  const Sampling sampling = !style.smooth  ? Sampling::Nearest
                            : m.vx == 0.0f ? Sampling::SmoothUpright
                                           : Sampling::Smooth;
  const SpanFiller fill = fillerFor(sampling);
  const Blenders blend{rowBlenderFor(style.blend, isTint(style.tint)),
                       walkBlenderFor(style.blend, isTint(style.tint))};
  const Edges edges(points, count);
  // How far a row's stepped texel coordinates may stray from the map's: a
  // 16.16 step's truncation, or a float's rounding, each pixel along a row.
  const float widest = float(right - left + 2), farthest = 2.0f * std::max(w, h);
  const std::optional<HullSpans> shows =
      hull ? std::optional<HullSpans>(std::in_place, *hull, m,
                                      widest * (1.0f / 32768 + farthest * 1.2e-7f) + 1.0f / 64)
           : std::nullopt;
  // Each row's crossings are worked out a row ahead, so that their latency
  // overlaps the row filled before them.
  float nextFrom, nextTo;
  edges.crossings(float(firstRow) + 0.5f, nextFrom, nextTo);
  for (int y = firstRow; y < endRow; ++y) {
    const float cy = float(y) + 0.5f;
    const float from = nextFrom, to = nextTo;
    edges.crossings(cy + 1.0f, nextFrom, nextTo);
    const int x0 = std::max(left, firstPixelFrom(from));
    const int x1 = std::min(right, firstPixelFrom(to));
    int shownFrom = std::max(x0, within.left), shownTo = std::min(x1, within.right);
    if (shows) shows->narrow(cy, shownFrom, shownTo);
    if (shownFrom >= shownTo) continue;
    const float cx = float(x0) + 0.5f;
    fill({target.row(y), x0, x1, m.u0 + m.ux * cx + m.uy * cy, m.v0 + m.vx * cx + m.vy * cy, m.ux, m.vx,
          shownFrom, shownTo},
         picture, blend, style.tint);
  }
}

}  // namespace engine
