#include "engine/render/frame_snapshot.h"

#include <cstring>

#include "engine/render/texture.h"

namespace engine {

std::vector<FrameSnapshot::Command> FrameSnapshot::commandsOf(const RenderQueue& queue) {
  std::vector<Command> commands;
  commands.reserve(queue.commands().size());
  for (const DrawCommand& c : queue.commands()) {
    commands.push_back({c.texture ? c.texture->serial() : 0, c.texture ? c.texture->version() : 0, c.blend,
                        c.firstVertex, c.quadCount, c.clip});
  }
  return commands;
}

bool FrameSnapshot::matches(const RenderQueue& queue, const RenderDevice* device, Size designSize) const {
  if (!valid_ || device != device_ || designSize.width != designSize_.width ||
      designSize.height != designSize_.height)
    return false;
  const std::vector<Vertex>& vertices = queue.vertices();
  if (vertices.size() != vertices_.size() || queue.commands().size() != commands_.size()) return false;
  // Vertices are plain floats and bytes without padding: equal bytes, equal quads.
  static_assert(sizeof(Vertex) == 4 * sizeof(float) + sizeof(Color4B));
  if (!vertices.empty() &&
      std::memcmp(vertices.data(), vertices_.data(), vertices.size() * sizeof(Vertex)) != 0)
    return false;
  return commandsOf(queue) == commands_;
}

void FrameSnapshot::take(const RenderQueue& queue, const RenderDevice* device, Size designSize) {
  valid_ = true;
  device_ = device;
  designSize_ = designSize;
  vertices_ = queue.vertices();
  commands_ = commandsOf(queue);
}

}  // namespace engine
