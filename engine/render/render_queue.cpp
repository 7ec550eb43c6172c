/*
 * Tests each added quad's box against the areas set at that moment, then appends its vertices and
 * either extends the last command or starts one. Commands find vertices by index, so both lists
 * are cleared together.
 */
#include "engine/render/render_queue.h"

#include <algorithm>

namespace engine {
namespace {

bool missesArea(const Vertex quad[4], const Rect& area) {
  const Rect box = boxOfQuad(quad);
  // Touching edges count as a miss: a box ending at x = 10 misses an area starting at 10.
  return box.maxX() <= area.minX() || box.minX() >= area.maxX() || box.maxY() <= area.minY() ||
         box.minY() >= area.maxY();
}

}  // namespace

Rect boxOfQuad(const Vertex quad[4]) {
  float minX = quad[0].position.x, maxX = minX, minY = quad[0].position.y, maxY = minY;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, quad[i].position.x);
    maxX = std::max(maxX, quad[i].position.x);
    minY = std::min(minY, quad[i].position.y);
    maxY = std::max(maxY, quad[i].position.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// The visible area and batching setting survive; the clip does not.
void RenderQueue::clear() {
  vertices_.clear();
  commands_.clear();
  culled_ = 0;
  clip_.reset();
}

void RenderQueue::addQuad(const Texture* texture, BlendFunc blend, const Vertex quad[4]) {
  if ((visibleArea_ && missesArea(quad, *visibleArea_)) || (clip_ && missesArea(quad, *clip_))) {
    ++culled_;
    return;
  }
  const auto first = uint32_t(vertices_.size());
  vertices_.insert(vertices_.end(), quad, quad + 4);
  // Only the last command is tried, which keeps drawing order and each command's vertices
  // contiguous.
  if (batching_ && !commands_.empty() && commands_.back().texture == texture &&
      commands_.back().blend == blend && commands_.back().clip == clip_) {
    ++commands_.back().quadCount;
    return;
  }
  commands_.push_back({texture, blend, first, 1, clip_});
}

}  // namespace engine
