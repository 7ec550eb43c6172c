#include "engine/render/render_queue.h"

namespace engine {

void RenderQueue::clear() {
  vertices_.clear();
  commands_.clear();
}

void RenderQueue::addQuad(const Texture* texture, BlendFunc blend, const Vertex quad[4]) {
  const auto first = uint32_t(vertices_.size());
  vertices_.insert(vertices_.end(), quad, quad + 4);
  if (batching_ && !commands_.empty() && commands_.back().texture == texture &&
      commands_.back().blend == blend) {
    ++commands_.back().quadCount;
    return;
  }
  commands_.push_back({texture, blend, first, 1});
}

}  // namespace engine
