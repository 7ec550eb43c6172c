// The drawing device behind the engine: textures and the drawing of a frame's
// queue. The SDL backend implements it; without one the engine still runs (and
// decodes pictures), it only draws nothing.
#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace engine {

struct Image;
class RenderQueue;

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual void* createTexture(const Image& image) = 0;
  virtual void destroyTexture(void* handle) = 0;
  // Draws the queue with the design area stretched onto the current target.
  virtual void drawQueue(const RenderQueue& queue, Size designSize) = 0;
  // Draw calls issued since the frame began.
  virtual int drawCallsThisFrame() const = 0;
};

}  // namespace engine
