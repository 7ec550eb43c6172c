#include "engine/render/frame_snapshot.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/render/texture.h"

namespace engine {
namespace {

float areaOf(const Rect& r) {
  return r.size.width * r.size.height;
}

Rect unionOf(const Rect& a, const Rect& b) {
  const float left = std::min(a.minX(), b.minX()), bottom = std::min(a.minY(), b.minY());
  return {left, bottom, std::max(a.maxX(), b.maxX()) - left, std::max(a.maxY(), b.maxY()) - bottom};
}

// The box of a quad's corners, inside its command's clip.
std::optional<Rect> boxOf(const Vertex* quad, const std::optional<Rect>& clip) {
  const Rect box = boxOfQuad(quad);
  if (!clip) return box;
  const float left = std::max(box.minX(), clip->minX()), right = std::min(box.maxX(), clip->maxX());
  const float bottom = std::max(box.minY(), clip->minY()), top = std::min(box.maxY(), clip->maxY());
  if (right < left || top < bottom) return std::nullopt;
  return Rect{left, bottom, right - left, top - bottom};
}

// Joins a changed box to the area it grows least, or starts an area of its
// own while there is room and joining would grow one by more than the box.
void addBox(std::vector<Rect>& areas, const std::optional<Rect>& box) {
  if (!box) return;
  size_t best = areas.size();
  float bestGrowth = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < areas.size(); ++i) {
    const float growth = areaOf(unionOf(areas[i], *box)) - areaOf(areas[i]);
    if (growth < bestGrowth) {
      bestGrowth = growth;
      best = i;
    }
  }
  if (best == areas.size() || (bestGrowth > areaOf(*box) && areas.size() < FrameSnapshot::kMostAreas)) {
    areas.push_back(*box);
  } else {
    areas[best] = unionOf(areas[best], *box);
  }
}

bool sameQuad(const Vertex* a, const Vertex* b) {
  return std::memcmp(a, b, 4 * sizeof(Vertex)) == 0;
}

}  // namespace

std::vector<FrameSnapshot::Command> FrameSnapshot::commandsOf(const RenderQueue& queue) {
  std::vector<Command> commands;
  commands.reserve(queue.commands().size());
  for (const DrawCommand& c : queue.commands()) {
    commands.push_back({c.texture ? c.texture->serial() : 0, c.texture ? c.texture->version() : 0, c.blend,
                        c.firstVertex, c.quadCount, c.clip});
  }
  return commands;
}

bool FrameSnapshot::comparable(const RenderDevice* device, Size designSize) const {
  return valid_ && device == device_ && designSize.width == designSize_.width &&
         designSize.height == designSize_.height;
}

bool FrameSnapshot::matches(const RenderQueue& queue, const RenderDevice* device, Size designSize) const {
  if (!comparable(device, designSize)) return false;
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

// A pixel's colour comes from the quads over it, in order. Commands are paired
// from the front and from the back while they draw the same picture the same
// way; a pair with as many quads compares them one by one, and every quad of
// any other command is changed. Outside the changed quads' boxes, old and new,
// the same quads cover each pixel in the same order.
std::optional<std::vector<Rect>> FrameSnapshot::changedAreas(const RenderQueue& queue,
                                                             const RenderDevice* device,
                                                             Size designSize) const {
  if (!comparable(device, designSize)) return std::nullopt;
  const std::vector<DrawCommand>& now = queue.commands();
  const size_t shorter = std::min(now.size(), commands_.size());
  auto paired = [&](size_t was, size_t is) {
    const Command& c = commands_[was];
    const DrawCommand& d = now[is];
    return c.textureSerial == (d.texture ? d.texture->serial() : 0) && c.blend == d.blend && c.clip == d.clip;
  };
  size_t front = 0;
  while (front < shorter && paired(front, front)) ++front;
  size_t back = 0;
  while (front + back < shorter && paired(commands_.size() - 1 - back, now.size() - 1 - back)) ++back;

  std::vector<Rect> areas;
  auto addAllOf = [&](const Vertex* vertices, uint32_t first, uint32_t quads,
                      const std::optional<Rect>& clip) {
    for (uint32_t q = 0; q < quads; ++q) addBox(areas, boxOf(vertices + first + 4 * q, clip));
  };
  auto comparePair = [&](size_t was, size_t is) {
    const Command& c = commands_[was];
    const DrawCommand& d = now[is];
    const bool samePixels = c.textureVersion == (d.texture ? d.texture->version() : 0);
    if (samePixels && c.quadCount == d.quadCount) {
      for (uint32_t q = 0; q < c.quadCount; ++q) {
        const Vertex* old = vertices_.data() + c.firstVertex + 4 * q;
        const Vertex* fresh = queue.vertices().data() + d.firstVertex + 4 * q;
        if (sameQuad(old, fresh)) continue;
        addBox(areas, boxOf(old, c.clip));
        addBox(areas, boxOf(fresh, d.clip));
      }
      return;
    }
    addAllOf(vertices_.data(), c.firstVertex, c.quadCount, c.clip);
    addAllOf(queue.vertices().data(), d.firstVertex, d.quadCount, d.clip);
  };
  for (size_t i = 0; i < front; ++i) comparePair(i, i);
  for (size_t i = 0; i < back; ++i) comparePair(commands_.size() - 1 - i, now.size() - 1 - i);
  for (size_t i = front; i + back < commands_.size(); ++i)
    addAllOf(vertices_.data(), commands_[i].firstVertex, commands_[i].quadCount, commands_[i].clip);
  for (size_t i = front; i + back < now.size(); ++i)
    addAllOf(queue.vertices().data(), now[i].firstVertex, now[i].quadCount, now[i].clip);
  return areas;
}

}  // namespace engine
