#include "engine/render/upright_smoothing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/row_blend.h"
#include "engine/render/texel_mix.h"
#include "engine/render/texel_mix_avx2.h"

namespace engine {
namespace {

// u or v in 16.16 fixed point, from where a pixel's centre samples (in
// texels), as the column and row stepping work it out.
int64_t fixedTexel(float u) {
  return int64_t(double(u - 0.5f) * 65536.0);
}

// Where each target column samples the picture: its two texels and the
// weight of the right one, from u stepping in 16.16 fixed point; the weights
// also in lanes, two columns a lane vector.
struct Columns {
  std::vector<int> left, right;
  std::vector<uint32_t> weight;
  std::vector<lanes::Lanes> pairWeights;
};

Columns columnsOf(float u, float du, int width, int pictureWidth) {
  Columns c;
  c.left.resize(size_t(width));
  c.right.resize(size_t(width));
  c.weight.resize(size_t(width));
  auto fixed = fixedTexel(u);
  const auto step = int64_t(double(du) * 65536.0);
  const int maxX = pictureWidth - 1;
  for (size_t x = 0; x < size_t(width); ++x, fixed += step) {
    const auto ix = int(fixed >> 16);
    c.left[x] = std::clamp(ix, 0, maxX);
    c.right[x] = std::clamp(ix + 1, 0, maxX);
    c.weight[x] = uint32_t(fixed >> 8) & 0xffu;
  }
  for (size_t x = 0; x + 1 < size_t(width); x += 2) {
    const auto w0 = uint16_t(c.weight[x]), w1 = uint16_t(c.weight[x + 1]);
    c.pairWeights.push_back(lanes::Lanes{w0, w0, w0, w0, w1, w1, w1, w1});
  }
  return c;
}

bool eightAStep() {
  return rowKernels() == RowKernels::EightPixels;
}

void mixAcross(const uint32_t* texels, const Columns& c, uint32_t* out) {
  const auto width = int(c.weight.size());
  int x = eightAStep()
              ? mixAcrossEight(texels, c.left.data(), c.right.data(), c.pairWeights.data(), out, width)
              : 0;
  for (; x + 4 <= width; x += 4) {
    const int* l = c.left.data() + x;
    const int* r = c.right.data() + x;
    const lanes::Bytes a = lanes::fromWords(texels[l[0]], texels[l[1]], texels[l[2]], texels[l[3]]);
    const lanes::Bytes b = lanes::fromWords(texels[r[0]], texels[r[1]], texels[r[2]], texels[r[3]]);
    const lanes::Lanes* w = c.pairWeights.data() + x / 2;
    lanes::store(out + x, mix(a, b, w[0], w[1]));
  }
  for (; x < width; ++x) out[x] = mix(texels[c.left[x]], texels[c.right[x]], c.weight[x]);
}

void mixDown(const uint32_t* top, const uint32_t* bottom, uint32_t weight, uint32_t* out, int width) {
  const lanes::Lanes w = lanes::splat(uint16_t(weight));
  int x = eightAStep() ? mixDownEight(top, bottom, weight, out, width) : 0;
  for (; x + 4 <= width; x += 4)
    lanes::store(out + x, mix(lanes::load(top + x), lanes::load(bottom + x), w, w));
  for (; x < width; ++x) out[x] = mix(top[x], bottom[x], weight);
}

// The texel row a target row samples from the top and the weight of the one below.
struct RowSample {
  int row;
  uint32_t weight;
};

RowSample rowSample(const UvMap& m, int y) {
  const float cy = float(y) + 0.5f;
  const float fv = m.v0 + m.vy * cy - 0.5f;
  const int row = int(std::floor(fv));
  return {row, uint32_t((fv - float(row)) * 256.0f)};
}

// Texel coordinates rather than 0..1, as a fill works them out.
UvMap inTexels(const UvMap& uv, const PixelBuffer& picture) {
  const float w = float(picture.width), h = float(picture.height);
  return {uv.u0 * w, uv.ux * w, uv.uy * w, uv.v0 * h, uv.vx * h, uv.vy * h};
}

}  // namespace

bool smoothsToItself(const UvMap& uv, const PixelBuffer& picture, int width, int height) {
  if (uv.uy != 0.0f || uv.vx != 0.0f || width != picture.width || height != picture.height) return false;
  const UvMap m = inTexels(uv, picture);
  if (fixedTexel(m.u0 + m.ux * 0.5f) != 0 || int64_t(double(m.ux) * 65536.0) != 65536) return false;
  for (int y = 0; y < height; ++y) {
    const RowSample s = rowSample(m, y);
    if (s.row != y || s.weight != 0) return false;
  }
  return true;
}

bool smoothUprightRowsOnto(PixelBuffer& target, const UvMap& uv, const PixelBuffer& picture, int firstRow,
                           int fromY, int toY) {
  if (uv.uy != 0.0f || uv.vx != 0.0f || picture.width <= 0 || picture.height <= 0) return false;
  const int width = target.width;
  const UvMap m = inTexels(uv, picture);
  const Columns columns = columnsOf(m.u0 + m.ux * 0.5f, m.ux, width, picture.width);
  // Source rows mixed across, the last even one and the last odd one: a
  // target row takes two neighbouring rows.
  std::vector<uint32_t> mixed[2] = {std::vector<uint32_t>(size_t(width)),
                                    std::vector<uint32_t>(size_t(width))};
  int mixedRow[2] = {-1, -1};
  auto across = [&](int row) -> const uint32_t* {
    const int slot = row & 1;
    if (mixedRow[slot] != row) {
      mixAcross(picture.row(row), columns, mixed[slot].data());
      mixedRow[slot] = row;
    }
    return mixed[slot].data();
  };
  const int maxY = picture.height - 1;
  for (int y = fromY; y < toY; ++y) {
    const auto [row, weight] = rowSample(m, firstRow + y);
    const uint32_t* top = across(std::clamp(row, 0, maxY));
    if (weight == 0) {
      std::memcpy(target.row(y), top, size_t(width) * sizeof *top);
    } else {
      const uint32_t* bottom = across(std::clamp(row + 1, 0, maxY));
      mixDown(top, bottom, weight, target.row(y), width);
    }
  }
  return true;
}

}  // namespace engine
