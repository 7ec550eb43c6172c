// The drawing device on an SDL_Renderer (a window's, or the software renderer
// on a surface when there is no display). Each command of the frame's queue
// is one SDL_RenderGeometry call, with the design area stretched exactly onto
// the current target, each axis on its own.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/render_device.h"
#include "engine/render/render_queue.h"

namespace engine::sdl {

class SdlRenderDevice : public RenderDevice {
 public:
  // The renderer stays the caller's.
  explicit SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {}

  void* createTexture(const Image& image) override;
  void destroyTexture(void* handle) override;
  void drawQueue(const RenderQueue& queue, Size designSize) override;
  int drawCallsThisFrame() const override { return drawCalls_; }

  void* createRenderTarget(int width, int height) override;
  void setRenderTarget(void* target) override;
  void clear(Color4B color) override;
  std::optional<Image> readPixels() override;

  void beginFrame(Color4B background) override;

 private:
  void targetSize(int& width, int& height) const;
  void applyBlend(SDL_Texture* texture, BlendFunc blend);
  void setClip(const std::optional<Rect>& clip, Size designSize, float sx, float sy);
  void growIndices(uint32_t quads);

  SDL_Renderer* renderer_;
  SDL_Texture* target_ = nullptr;
  int drawCalls_ = 0;
  std::optional<Color4B> pendingClear_;
  // Cleared once the renderer refuses a composed blend mode (the software one).
  bool composedModes_ = true;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine::sdl
