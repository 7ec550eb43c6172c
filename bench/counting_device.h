// A drawing device for timing the engine's side of a frame: pictures live in
// a real device, but a frame's queue reaches it only while drawing is on;
// otherwise it is counted and dropped, so the frame costs the engine's work
// alone (the null device).
#pragma once

#include <utility>

#include "engine/render/render_device.h"
#include "engine/render/render_queue.h"

namespace bench {

class CountingDevice : public engine::RenderDevice {
 public:
  void* createTexture(const engine::Image& image) override { return renderer->createTexture(image); }
  void* createTextureTaking(engine::Image&& image) override {
    return renderer->createTextureTaking(std::move(image));
  }
  void destroyTexture(void* handle) override { renderer->destroyTexture(handle); }
  void* createRenderTarget(int width, int height) override {
    return renderer->createRenderTarget(width, height);
  }
  void setRenderTarget(void* target) override { renderer->setRenderTarget(target); }
  void clear(engine::Color4B color) override { renderer->clear(color); }
  void drawQueue(const engine::RenderQueue& queue, engine::Size designSize) override {
    if (drawing) renderer->drawQueue(queue, designSize);
    drawCalls_ = drawing ? renderer->drawCallsThisFrame() : int(queue.commands().size());
  }
  int drawCallsThisFrame() const override { return drawCalls_; }

  engine::RenderDevice* renderer = nullptr;  // where pictures live and, while drawing, frames go
  bool drawing = false;

 private:
  int drawCalls_ = 0;
};

}  // namespace bench
