/*
 * Rasterises queued quads on the CPU. arm must be called before each frame that is to be painted;
 * drawQueue then clears a float canvas, splits the textured quads into triangles for fillTriangle
 * and converts the result to bytes in frame_. For each covered pixel fillTriangle takes a colour
 * from sample, tints it and passes it to blendInto, which weighs source and destination through
 * factor. Commands paint in queue order, since blending depends on what the canvas already holds.
 */
#include "tools/particle_preview/software_device.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_queue.h"
#include "engine/render/texture.h"

namespace preview {
namespace {

using engine::Vertex;

float factor(uint32_t gl, int channel, const float src[4], const float dst[4]) {
  switch (gl) {
    case 0:
      return 0;
    case 1:
      return 1;
    case 0x0300:
      return src[channel];
    case 0x0301:
      return 1 - src[channel];
    case 0x0302:
      return src[3];
    case 0x0303:
      return 1 - src[3];
    case 0x0304:
      return dst[3];
    case 0x0305:
      return 1 - dst[3];
    case 0x0306:
      return dst[channel];
    case 0x0307:
      return 1 - dst[channel];
    default:
      return 1;
  }
}

// Bilinear sample of a straight-alpha picture at (u, v), v = 0 at the top row.
void sample(const engine::Image& t, float u, float v, float out[4]) {
  // Texel centres lie at half units, hence the 0.5 shift: in a picture 4 wide, u = 0.5 gives x =
  // 1.5, an even mix of columns 1 and 2. Clamping repeats the edge texels beyond the outermost
  // centres.
  const float x = std::clamp(u * t.width - 0.5f, 0.0f, float(t.width - 1));
  const float y = std::clamp(v * t.height - 0.5f, 0.0f, float(t.height - 1));
  const int x0 = int(x), y0 = int(y);
  const int x1 = std::min(x0 + 1, t.width - 1), y1 = std::min(y0 + 1, t.height - 1);
  const float fx = x - x0, fy = y - y0;
  for (int c = 0; c < 4; ++c) {
    const float top = t.pixel(x0, y0)[c] * (1 - fx) + t.pixel(x1, y0)[c] * fx;
    const float bottom = t.pixel(x0, y1)[c] * (1 - fx) + t.pixel(x1, y1)[c] * fx;
    out[c] = (top * (1 - fy) + bottom * fy) / 255.0f;
  }
}

}  // namespace

void SoftwareDevice::blendInto(Pixel& dst, Pixel src, engine::BlendFunc blend) const {
  const float s[4] = {src.r, src.g, src.b, src.a};
  const float d[4] = {dst.r, dst.g, dst.b, dst.a};
  float out[4];
  // The sum is capped at 1 so additive layers saturate: 0.7 over 0.6 with both factors 1 gives 1,
  // not 1.3.
  for (int c = 0; c < 4; ++c)
    out[c] = std::min(1.0f, s[c] * factor(blend.source, c, s, d) + d[c] * factor(blend.destination, c, s, d));
  dst = {out[0], out[1], out[2], out[3]};
}

void SoftwareDevice::fillTriangle(const Vertex* v[3], const engine::Image& texture, engine::BlendFunc blend,
                                  float sx, float sy) {
  // Screen points: x right, y down.
  float px[3], py[3];
  for (int i = 0; i < 3; ++i) {
    px[i] = v[i]->position.x * sx;
    // Positions count y upwards from the bottom: with a height of 200 and sy of 2, y = 30 lands at
    // 140.
    py[i] = height_ - v[i]->position.y * sy;
  }
  // Twice the signed area. Its sign cancels in the divisions below, so either winding is painted,
  // and near-zero triangles are skipped before anything is divided by it.
  const float area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
  if (std::fabs(area) < 1e-6f) return;
  const int minX = std::max(0, int(std::floor(std::min({px[0], px[1], px[2]}))));
  const int maxX = std::min(width_ - 1, int(std::ceil(std::max({px[0], px[1], px[2]}))));
  const int minY = std::max(0, int(std::floor(std::min({py[0], py[1], py[2]}))));
  const int maxY = std::min(height_ - 1, int(std::ceil(std::max({py[0], py[1], py[2]}))));
  for (int y = minY; y <= maxY; ++y) {
    for (int x = minX; x <= maxX; ++x) {
      const float cx = x + 0.5f, cy = y + 0.5f;
      const float w0 = ((px[1] - cx) * (py[2] - cy) - (px[2] - cx) * (py[1] - cy)) / area;
      const float w1 = ((px[2] - cx) * (py[0] - cy) - (px[0] - cx) * (py[2] - cy)) / area;
      const float w2 = 1 - w0 - w1;
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      const float u = w0 * v[0]->u + w1 * v[1]->u + w2 * v[2]->u;
      const float t = w0 * v[0]->v + w1 * v[1]->v + w2 * v[2]->v;
      float texel[4];
      sample(texture, u, t, texel);
      const engine::Color4B& c = v[0]->color;  // quads carry one colour
      const Pixel src{texel[0] * c.r / 255.0f, texel[1] * c.g / 255.0f, texel[2] * c.b / 255.0f,
                      texel[3] * c.a / 255.0f};
      blendInto(canvas_[size_t(y) * width_ + x], src, blend);
    }
  }
}

void SoftwareDevice::drawQueue(const engine::RenderQueue& queue, engine::Size designSize) {
  // Recorded before the armed check so that the count is fresh for unpainted frames as well.
  drawCalls_ = int(queue.commands().size());
  if (!armed_) return;
  armed_ = false;
  canvas_.assign(size_t(width_) * height_, Pixel{0.30f, 0.33f, 0.40f, 1.0f});
  const float sx = width_ / designSize.width, sy = height_ / designSize.height;
  const std::vector<Vertex>& vertices = queue.vertices();
  for (const engine::DrawCommand& command : queue.commands()) {
    // The cast holds only for handles made by createTexture of this class, which returns an
    // engine::Image.
    const auto* texture =
        command.texture ? static_cast<const engine::Image*>(command.texture->handle()) : nullptr;
    if (!texture) continue;
    for (uint32_t q = 0; q < command.quadCount; ++q) {
      const Vertex* quad = &vertices[command.firstVertex + q * 4];
      // The halves share the diagonal from corner 0 to corner 2, so the four vertices must run
      // round the quad's outline. Both begin with corner 0, whose colour fillTriangle uses.
      const Vertex* first[3] = {&quad[0], &quad[1], &quad[2]};
      const Vertex* second[3] = {&quad[0], &quad[2], &quad[3]};
      fillTriangle(first, *texture, command.blend, sx, sy);
      fillTriangle(second, *texture, command.blend, sx, sy);
    }
  }
  frame_.width = width_;
  frame_.height = height_;
  frame_.rgba.resize(size_t(width_) * height_ * 4);
  for (size_t i = 0; i < canvas_.size(); ++i) {
    const float rgb[3] = {canvas_[i].r, canvas_[i].g, canvas_[i].b};
    for (int c = 0; c < 3; ++c)
      frame_.rgba[i * 4 + c] = uint8_t(std::lround(std::clamp(rgb[c], 0.0f, 1.0f) * 255));
    // Canvas alpha matters to blending while painting; the finished frame is opaque.
    frame_.rgba[i * 4 + 3] = 255;
  }
}

}  // namespace preview
