// The engine's own drawing device for drawing without a GPU (headless frames,
// screenshots, tests): pictures, render targets and the screen are pixels in
// memory, and each quad of the queue is filled straight into the target, a
// parallelogram in one pass, any other quad as its two triangles. Pictures are
// sampled at the nearest texel and laid over with the nearest simple blend.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/render/picture_coverage.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/render_device.h"
#include "engine/render/render_queue.h"

namespace engine {

class SoftwareRenderDevice : public RenderDevice {
 public:
  SoftwareRenderDevice(int width, int height);

  void* createTexture(const Image& image) override;
  void* createTextureTaking(Image&& image) override;
  void destroyTexture(void* handle) override;
  void drawQueue(const RenderQueue& queue, Size designSize) override;
  int drawCallsThisFrame() const override { return drawCalls_; }
  void beginFrame(Color4B background) override;

  void* createRenderTarget(int width, int height) override;
  void setRenderTarget(void* target) override;
  void clear(Color4B color) override;
  std::optional<Image> readPixels() override;

  // The screen's pixels as last drawn (what a window shows).
  const PixelBuffer& screen() const { return screen_; }

 private:
  // Cleared pixels, or null when there is no memory for them.
  static PixelBuffer* newPixels(int width, int height);
  PixelBuffer& target() { return target_ ? *target_ : screen_; }
  // The screen's clear for this frame, if it is still to be done.
  void clearPending();
  // How design points land on the target's pixels: scaled by x and y, and
  // turned upside down (design origin bottom left, pixels top left).
  struct DesignToPixels {
    float x, y;
    float designHeight;
  };
  void drawQuad(PixelBuffer& into, const PixelRect& clip, const Vertex* quad, const DesignToPixels& scale,
                const PixelBuffer& picture, BlendFunc blend);

  // Upright pictures smoothed to the size they are drawn at, kept while they
  // are drawn at that size frame after frame: drawing one is then a one to
  // one blend, and the smoothing is paid once.
  struct ScaledKey {
    const PixelBuffer* picture;
    float u0, v0, u1, v1;
    int width, height;
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const;
  };
  struct Scaled {
    PixelBuffer pixels;  // rows from firstRow on of the picture at its drawn size
    // The picture itself when it is drawn one to one (nothing to smooth).
    const PixelBuffer* asItIs = nullptr;
    int firstRow = 0;
    PictureCoverage coverage;
    uint64_t lastFrame = 0;
    const PixelBuffer& shown() const { return asItIs ? *asItIs : pixels; }
  };
  // The picture at the size of `at`, holding at least the rows [fromRow, toRow) of it.
  const Scaled& scaled(const PixelBuffer& picture, const Vec2 p[4], const Vec2 uv[4], const PixelRect& at,
                       int fromRow, int toRow);
  void dropScaledOf(const PixelBuffer* picture);

  std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
  uint64_t frame_ = 0;        // frames drawn onto the screen
  bool screenDrawn_ = false;  // this frame's queue has reached the screen
  PixelBuffer screen_;
  PixelBuffer* target_ = nullptr;
  std::optional<Color4B> pendingClear_;
  int drawCalls_ = 0;
};

}  // namespace engine
