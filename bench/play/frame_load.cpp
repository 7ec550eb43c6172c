/*
 * Measures a frame after it has been queued, from two sources: the queue gives the quads and the
 * area they fill, and a walk of the scene tree gives the live particles. Each quad is cut to its
 * command's clip and the target in design units, and the summed area is then scaled to target
 * pixels. The walk also gathers the particle systems' textures, which are matched against the
 * queue's commands to find the particle quads, so it has to come before that match.
 */
#include "bench/play/frame_load.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/particles/particle_system.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/engine.h"
#include "engine/scene/transition.h"

namespace bench {
namespace {

// A convex quad cut by the four box edges has at most eight corners; a
// twisted one could have more, and is cut short rather than overrun.
struct Polygon {
  std::array<engine::Vec2, 8> points;
  size_t count = 0;
  void add(engine::Vec2 p) {
    if (count < points.size()) points[count++] = p;
  }
};

// The part of a convex polygon on the inner side of one edge of the box:
// inside(p) tells the side, cross(a, b) where the edge cuts segment ab.
template <typename Inside, typename Cross>
Polygon keepInside(const Polygon& polygon, Inside inside, Cross cross) {
  // Walks the outline edge by edge, keeping each inner corner and adding a point wherever an edge
  // changes sides. With the box edge at x = 0, the segment from (-10, 0) to (30, 20) drops its
  // first corner and gains (0, 5). Since cross is called only when the ends lie on different
  // sides, their coordinates differ and its division is never by zero.
  Polygon kept;
  for (size_t i = 0; i < polygon.count; ++i) {
    const engine::Vec2 a = polygon.points[i], b = polygon.points[(i + 1) % polygon.count];
    if (inside(a)) kept.add(a);
    if (inside(a) != inside(b)) kept.add(cross(a, b));
  }
  return kept;
}

// The four vertices must follow one another round the quad's outline, since each is joined to the
// next and the last to the first.
double areaInside(const engine::Vertex* quad, float minX, float minY, float maxX, float maxY) {
  Polygon polygon;
  for (int i = 0; i < 4; ++i) polygon.add(quad[i].position);
  auto atX = [](float x) {
    return [x](engine::Vec2 a, engine::Vec2 b) {
      return engine::Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
    };
  };
  auto atY = [](float y) {
    return [y](engine::Vec2 a, engine::Vec2 b) {
      return engine::Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
    };
  };
  polygon = keepInside(
      polygon, [&](engine::Vec2 p) { return p.x >= minX; }, atX(minX));
  polygon = keepInside(
      polygon, [&](engine::Vec2 p) { return p.x <= maxX; }, atX(maxX));
  polygon = keepInside(
      polygon, [&](engine::Vec2 p) { return p.y >= minY; }, atY(minY));
  polygon = keepInside(
      polygon, [&](engine::Vec2 p) { return p.y <= maxY; }, atY(maxY));
  // The shoelace sum, signed by the winding, hence the abs: a 10 by 4 rectangle sums to 80 either
  // way round and gives 40. A quad cut away entirely has no points and gives 0.
  double twiceArea = 0.0;
  for (size_t i = 0; i < polygon.count; ++i) {
    const engine::Vec2 a = polygon.points[i], b = polygon.points[(i + 1) % polygon.count];
    twiceArea += double(a.x) * double(b.y) - double(b.x) * double(a.y);
  }
  return std::abs(twiceArea) / 2.0;
}

// An invisible node hides its whole subtree. A transition's two scenes are reached through its
// getters, so they must not be among its children too, or their particles would count twice.
void countParticles(const engine::Node* node, FrameLoad& load, std::set<const engine::Texture*>& pictures) {
  if (!node || !node->isVisible()) return;
  if (auto* system = dynamic_cast<const engine::ParticleSystem*>(node);
      system && system->getParticleCount()) {
    ++load.particleSystems;
    load.particles += system->getParticleCount();
    // A system without a texture is entered under the cache's white one, so the set holds no null
    // and can be matched by pointer with the commands' textures.
    pictures.insert(system->getTexture() ? system->getTexture() : system->engine().textures().white());
  }
  if (auto* transition = dynamic_cast<const engine::TransitionScene*>(node)) {
    countParticles(transition->getOutScene(), load, pictures);
    countParticles(transition->getInScene(), load, pictures);
  }
  for (const engine::Node* child : node->getChildren()) countParticles(child, load, pictures);
}

}  // namespace

double coveredPixels(const engine::RenderQueue& queue, engine::Size designSize, engine::Size targetSize) {
  // Both design sides must be above zero. A 1024 x 768 design on a 2048 x 1536 target gives 4
  // pixels for each unit of area.
  const double pixelsPerDesignArea = double(targetSize.width) * double(targetSize.height) /
                                     (double(designSize.width) * double(designSize.height));
  double designArea = 0.0;
  for (const engine::DrawCommand& command : queue.commands()) {
    float minX = 0, minY = 0, maxX = designSize.width, maxY = designSize.height;
    if (command.clip) {
      minX = std::max(minX, command.clip->minX());
      minY = std::max(minY, command.clip->minY());
      maxX = std::min(maxX, command.clip->maxX());
      maxY = std::min(maxY, command.clip->maxY());
    }
    // A clip wholly off the target leaves an empty box, such as minX 1100 against maxX 1024, so
    // its quads need no cutting.
    if (minX >= maxX || minY >= maxY) continue;
    for (uint32_t q = 0; q < command.quadCount; ++q)
      designArea += areaInside(&queue.vertices()[command.firstVertex + 4 * q], minX, minY, maxX, maxY);
  }
  return designArea * pixelsPerDesignArea;
}

FrameLoad frameLoad(const engine::RenderQueue& queue, const engine::Node* root, engine::Size designSize,
                    engine::Size targetSize) {
  FrameLoad load;
  load.quads = int(queue.quadCount());
  load.culledQuads = int(queue.culledQuadCount());
  load.drawCommands = int(queue.commands().size());
  load.coveredPixels = coveredPixels(queue, designSize, targetSize);
  std::set<const engine::Texture*> particlePictures;
  countParticles(root, load, particlePictures);
  for (const engine::DrawCommand& command : queue.commands())
    if (particlePictures.count(command.texture)) load.particleQuads += int(command.quadCount);
  return load;
}

}  // namespace bench
