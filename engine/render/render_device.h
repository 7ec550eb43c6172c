// The drawing device behind the engine: textures and the drawing of a frame's
// queue. The SDL backend implements it; without one the engine still runs (and
// decodes pictures), it only draws nothing.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/math.h"
#include "engine/render/image.h"

namespace engine {

class RenderQueue;

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  // Null when the device cannot make it (no memory for it, say); never throws.
  virtual void* createTexture(const Image& image) = 0;
  // The same from a picture nobody needs any more: a device that keeps
  // pixels in memory takes them over rather than copying them.
  virtual void* createTextureTaking(Image&& image) { return createTexture(image); }
  virtual void destroyTexture(void* handle) = 0;
  // Draws the queue with the design area stretched onto the current target.
  virtual void drawQueue(const RenderQueue& queue, Size designSize) = 0;
  // Draw calls issued since the frame began.
  virtual int drawCallsThisFrame() const = 0;
  // A new frame: the draw-call count at 0, and the screen cleared to the
  // colour just before the frame's queue is drawn onto it. A frame that is
  // not drawn leaves the last one on the screen.
  virtual void beginFrame(Color4B /*background*/) {}

  // Off-screen drawing. A render target is a texture (freed with
  // destroyTexture) that drawQueue can draw into; a device that cannot draw
  // off screen, or has no room for the target, gives null.
  virtual void* createRenderTarget(int /*width*/, int /*height*/) { return nullptr; }
  // Where drawQueue and readPixels go from now on; null is the screen.
  virtual void setRenderTarget(void* /*target*/) {}
  // Fills the current target with one colour.
  virtual void clear(Color4B /*color*/) {}
  // The current target's pixels, straight RGBA rows from the top.
  virtual std::optional<Image> readPixels() { return std::nullopt; }
};

}  // namespace engine
