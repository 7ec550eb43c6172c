// A drawing device that paints the engine's draw queue into memory, so a frame
// can be saved as a picture without a window: textured triangles with vertex
// colours and the GL blend factors the particle files use.
#pragma once

#include <vector>

#include "engine/render/image.h"
#include "engine/render/render_device.h"
#include "engine/render/render_queue.h"

namespace preview {

class SoftwareDevice : public engine::RenderDevice {
 public:
  SoftwareDevice(int width, int height) : width_(width), height_(height) {}

  void* createTexture(const engine::Image& image) override { return new engine::Image(image); }
  void destroyTexture(void* handle) override { delete static_cast<engine::Image*>(handle); }
  // Paints only while armed, so stepping many frames costs little.
  void drawQueue(const engine::RenderQueue& queue, engine::Size designSize) override;
  int drawCallsThisFrame() const override { return drawCalls_; }

  void arm() { armed_ = true; }
  // The last painted frame, over an opaque slate-blue ground.
  const engine::Image& frame() const { return frame_; }

 private:
  struct Pixel {
    float r, g, b, a;
  };
  void fillTriangle(const engine::Vertex* v[3], const engine::Image& texture, engine::BlendFunc blend,
                    float sx, float sy);
  void blendInto(Pixel& dst, Pixel src, engine::BlendFunc blend) const;

  int width_;
  int height_;
  bool armed_ = false;
  int drawCalls_ = 0;
  std::vector<Pixel> canvas_;
  engine::Image frame_;
};

}  // namespace preview
