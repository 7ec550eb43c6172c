// What the last frame handed to the device looked like, so that a frame whose
// queue draws the same quads with the same pictures (and pixels) is known to
// look the same and need not be drawn or shown again.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/render_queue.h"

namespace engine {

class RenderDevice;

class FrameSnapshot {
 public:
  // The queue, drawn onto this device at this design size, gives the picture taken last.
  bool matches(const RenderQueue& queue, const RenderDevice* device, Size designSize) const;
  void take(const RenderQueue& queue, const RenderDevice* device, Size designSize);
  // The next frame differs, whatever it draws.
  void forget() { valid_ = false; }

 private:
  struct Command {
    uint64_t textureSerial;
    uint64_t textureVersion;
    BlendFunc blend;
    uint32_t firstVertex;
    uint32_t quadCount;
    std::optional<Rect> clip;
    bool operator==(const Command&) const = default;
  };
  static std::vector<Command> commandsOf(const RenderQueue& queue);

  bool valid_ = false;
  const RenderDevice* device_ = nullptr;
  Size designSize_;
  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
};

}  // namespace engine
