// The pixels a frame's quads cover: each quad's area inside the target and
// its clip, scaled from design units to target pixels, overlaps counted each time.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "bench/play/frame_load.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

struct Quad {
  Vec2 corners[4];  // top left, bottom left, bottom right, top right
  std::optional<Rect> clip;
};

Quad box(float x, float y, float w, float h, std::optional<Rect> clip = std::nullopt) {
  return {{{x, y + h}, {x, y}, {x + w, y}, {x + w, y + h}}, clip};
}

// A square turned 45 degrees about (cx, cy), reaching r from it along each axis: area 2 r^2.
Quad diamond(float cx, float cy, float r) {
  return {{{cx, cy + r}, {cx - r, cy}, {cx, cy - r}, {cx + r, cy}}, std::nullopt};
}

struct Case {
  const char* what;
  std::vector<Quad> quads;
  Size target;
  double pixels;
};

TEST(CoveredPixels, AreaInsideTargetAndClip) {
  const Size screen{1024, 768};
  const Case cases[] = {
      {"inside", {box(100, 100, 100, 50)}, screen, 5000},
      {"half past the right edge", {box(974, 10, 100, 10)}, screen, 500},
      {"past two edges", {box(-10, -20, 30, 40)}, screen, 400},
      {"turned, a quarter on screen", {diamond(0, 0, 10)}, screen, 50},
      {"turned, inside", {diamond(500, 400, 10)}, screen, 200},
      {"turned, cut by the top edge", {diamond(500, 768, 10)}, screen, 100},
      {"cut by its clip", {box(0, 0, 100, 100, Rect{50, 50, 200, 200})}, screen, 2500},
      {"clip past the screen", {box(1000, 700, 100, 100, Rect{0, 0, 2000, 2000})}, screen, 24 * 68},
      {"clip missing the quad", {box(0, 0, 10, 10, Rect{20, 20, 5, 5})}, screen, 0},
      {"overlaps count each time", {box(0, 0, 10, 10), box(5, 5, 10, 10)}, screen, 200},
      {"a target of twice the design", {box(0, 0, 10, 10)}, Size{2048, 1536}, 400},
      {"a flat quad", {box(10, 10, 0, 50)}, screen, 0},
  };
  for (const Case& c : cases) {
    engine::RenderQueue queue;
    for (const Quad& quad : c.quads) {
      engine::Vertex vertices[4];
      for (int i = 0; i < 4; ++i) vertices[i].position = quad.corners[i];
      queue.setClip(quad.clip);
      queue.addQuad(nullptr, engine::blend::kAlpha, vertices);
    }
    EXPECT_NEAR(bench::coveredPixels(queue, screen, c.target), c.pixels, 1e-3) << c.what;
  }
}

}  // namespace
