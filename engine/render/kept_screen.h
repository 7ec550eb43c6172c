// What a screen that keeps its picture from one frame to the next shows: the
// queue drawn last, at its size in pixels, on its background. A new queue
// then need only redraw the areas it changed, each filled with the
// background and the queue drawn again clipped to it.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/frame_snapshot.h"
#include "engine/render/pixel_buffer.h"

namespace engine {

class KeptScreen {
 public:
  // The screen's areas the queue changes, in its pixels (a pixel more each
  // side, none overlapping another); nullopt when all of it is to be drawn: nothing comparable shown,
  // another size or background, or most of the screen changed.
  std::optional<std::vector<PixelRect>> areasToRedraw(const RenderQueue& queue, const RenderDevice* device,
                                                      Size designSize, int width, int height,
                                                      Color4B background) const;
  // The queue is what the screen shows now.
  void shown(const RenderQueue& queue, const RenderDevice* device, Size designSize, int width, int height,
             Color4B background);
  // The screen's pixels were changed some other way: the next frame is drawn whole.
  void forget() { shown_.forget(); }

 private:
  FrameSnapshot shown_;
  int width_ = 0, height_ = 0;
  std::optional<Color4B> background_;
};

}  // namespace engine
