// The engine's own drawing device for drawing without a GPU (headless frames,
// screenshots, tests): pictures, render targets and the screen are pixels in
// memory, and each quad of the queue is filled straight into the target, a
// parallelogram in one pass, any other quad as its two triangles. Pictures are
// sampled at the nearest texel and laid over with the nearest simple blend.
#pragma once

#include <optional>

#include "engine/render/pixel_buffer.h"
#include "engine/render/render_device.h"
#include "engine/render/render_queue.h"

namespace engine {

class SoftwareRenderDevice : public RenderDevice {
 public:
  SoftwareRenderDevice(int width, int height);

  void* createTexture(const Image& image) override;
  void destroyTexture(void* handle) override;
  void drawQueue(const RenderQueue& queue, Size designSize) override;
  int drawCallsThisFrame() const override { return drawCalls_; }
  void beginFrame(Color4B background) override;

  void* createRenderTarget(int width, int height) override;
  void setRenderTarget(void* target) override;
  void clear(Color4B color) override;
  std::optional<Image> readPixels() override;

 private:
  PixelBuffer& target() { return target_ ? *target_ : screen_; }
  void drawQuad(PixelBuffer& into, const PixelRect& clip, const Vertex* quad, float sx, float sy,
                float height, const PixelBuffer& picture, BlendFunc blend);

  PixelBuffer screen_;
  PixelBuffer* target_ = nullptr;
  std::optional<Color4B> pendingClear_;
  int drawCalls_ = 0;
};

}  // namespace engine
