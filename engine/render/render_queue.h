// What a frame draws: textured quads in design coordinates, merged into one
// command per run of quads with the same texture and blend function. Quads
// that lie wholly outside the visible area, or outside the clip they were
// added under, are left out.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/math.h"

namespace engine {

class Texture;

struct Vertex {
  Vec2 position;  // design coordinates, y up
  float u = 0.0f;
  float v = 0.0f;  // texture coordinates, v = 0 at the top row
  Color4B color;
};

// Source and destination factors as GL enum numbers, as particle files give them.
struct BlendFunc {
  uint32_t source = 770;
  uint32_t destination = 771;
  constexpr bool operator==(const BlendFunc&) const = default;
};

namespace blend {
constexpr uint32_t kZero = 0;
constexpr uint32_t kOne = 1;
constexpr uint32_t kSrcAlpha = 770;
constexpr uint32_t kOneMinusSrcAlpha = 771;
constexpr BlendFunc kAlpha{kSrcAlpha, kOneMinusSrcAlpha};
constexpr BlendFunc kPremultipliedAlpha{kOne, kOneMinusSrcAlpha};
constexpr BlendFunc kAdditive{kSrcAlpha, kOne};
}  // namespace blend

struct DrawCommand {
  const Texture* texture = nullptr;
  BlendFunc blend;
  uint32_t firstVertex = 0;  // four vertices a quad: top left, bottom left, bottom right, top right
  uint32_t quadCount = 0;
  std::optional<Rect> clip;  // design coordinates; nothing outside it is drawn
};

// The box of a quad's four corners.
Rect boxOfQuad(const Vertex quad[4]);

class RenderQueue {
 public:
  void clear();
  // Adds a quad; it joins the last command when texture and blend match,
  // unless batching is off. A quad whose corners' box misses the visible
  // area is dropped and counted instead.
  void addQuad(const Texture* texture, BlendFunc blend, const Vertex quad[4]);

  // The target's area in the quads' coordinates; without one nothing is dropped.
  void setVisibleArea(const Rect& area) { visibleArea_ = area; }
  // Quads added from now on are drawn only inside the area (design
  // coordinates); quads wholly outside it are dropped. nullopt: no clip.
  void setClip(std::optional<Rect> area) { clip_ = area; }
  const std::optional<Rect>& clip() const { return clip_; }
  // Quads dropped since the last clear.
  size_t culledQuadCount() const { return culled_; }

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  size_t quadCount() const { return vertices_.size() / 4; }

  // Off: one command per quad, the way a naive renderer draws (for comparison).
  void setBatching(bool on) { batching_ = on; }
  bool batching() const { return batching_; }

 private:
  std::vector<Vertex> vertices_;
  std::vector<DrawCommand> commands_;
  bool batching_ = true;
  std::optional<Rect> visibleArea_;
  std::optional<Rect> clip_;
  size_t culled_ = 0;
};

}  // namespace engine
