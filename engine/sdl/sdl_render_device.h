// The drawing device on an SDL_Renderer (a window's, or the software renderer
// on a surface when there is no display). Each command of the frame's queue
// is one SDL_RenderGeometry call, with the design area stretched exactly onto
// the current target, each axis on its own. On a screen that keeps its last
// picture (a web page's canvas asked to), a frame redraws only the areas its
// queue changed: each filled with the background and the queue drawn again
// clipped to it, which gives the pixels a whole redraw would.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/kept_screen.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/render_device.h"
#include "engine/render/render_queue.h"

namespace engine::sdl {

class SdlRenderDevice : public RenderDevice {
 public:
  // The renderer stays the caller's.
  // The screen keeps its picture from one frame to the next when
  // screenKeepsPicture says so.
  SdlRenderDevice(SDL_Renderer* renderer, bool screenKeepsPicture)
      : renderer_(renderer), screenKeepsPicture_(screenKeepsPicture) {}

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
  void growIndices(uint32_t quads);
  void fill(const PixelRect& area, Color4B color);
  // The queue's commands that reach the area (all of them without one), each
  // clipped to it as well as to its own clip.
  void drawCommands(const RenderQueue& queue, Size designSize, float sx, float sy,
                    const std::optional<PixelRect>& area);

  SDL_Renderer* renderer_;
  SDL_Texture* target_ = nullptr;
  int drawCalls_ = 0;
  std::optional<Color4B> pendingClear_;
  // Cleared once the renderer refuses a composed blend mode (the software one).
  bool composedModes_ = true;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  const bool screenKeepsPicture_;
  // What the screen shows, when it keeps its picture.
  KeptScreen onScreen_;
};

}  // namespace engine::sdl
