// What the last frame handed to the device looked like, so that a frame whose
// queue draws the same quads with the same pictures (and pixels) is known to
// look the same and need not be drawn or shown again, and a screen that keeps
// its last picture need only redraw the areas a new queue changes.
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
  // A few rectangles (design coordinates, at most kMostAreas) outside which
  // the queue draws every pixel as the picture taken last: the quads that
  // moved, came, went or changed, where they were and where they are.
  // nullopt when nothing comparable was taken (none, another device or size).
  std::optional<std::vector<Rect>> changedAreas(const RenderQueue& queue, const RenderDevice* device,
                                                Size designSize) const;
  static constexpr size_t kMostAreas = 4;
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
  bool comparable(const RenderDevice* device, Size designSize) const;

  bool valid_ = false;
  const RenderDevice* device_ = nullptr;
  Size designSize_;
  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
};

}  // namespace engine
