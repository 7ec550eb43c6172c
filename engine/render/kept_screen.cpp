#include "engine/render/kept_screen.h"

#include <algorithm>

namespace engine {

std::optional<std::vector<PixelRect>> KeptScreen::areasToRedraw(const RenderQueue& queue,
                                                                const RenderDevice* device, Size designSize,
                                                                int width, int height,
                                                                Color4B background) const {
  if (width != width_ || height != height_ || background_ != background) return std::nullopt;
  const auto changed = shown_.changedAreas(queue, device, designSize);
  if (!changed) return std::nullopt;
  const float sx = float(width) / designSize.width;
  const float sy = float(height) / designSize.height;
  std::vector<PixelRect> areas;
  long covered = 0;
  for (const Rect& r : *changed) {
    PixelRect p = pixelsOf(r, designSize.height, sx, sy);
    // A pixel more each side: a quad's edges are rounded to pixels either way.
    p = {std::max(0, p.left - 1), std::max(0, p.top - 1), std::min(width, p.right + 1),
         std::min(height, p.bottom + 1)};
    if (p.empty()) continue;
    covered += long(p.right - p.left) * (p.bottom - p.top);
    areas.push_back(p);
  }
  // Most of the screen changed: once over it is cheaper.
  if (covered * 4 > long(width) * height * 3) return std::nullopt;
  return areas;
}

void KeptScreen::shown(const RenderQueue& queue, const RenderDevice* device, Size designSize, int width,
                       int height, Color4B background) {
  shown_.take(queue, device, designSize);
  width_ = width;
  height_ = height;
  background_ = background;
}

}  // namespace engine
