#include "engine/render/kept_screen.h"

#include <algorithm>

namespace engine {
namespace {

bool overlap(const PixelRect& a, const PixelRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Adds the area, joined with those it overlaps into their box: a pixel
// redrawn in two areas would cost its quads twice.
void addArea(std::vector<PixelRect>& areas, PixelRect area) {
  for (size_t i = 0; i < areas.size();) {
    if (!overlap(areas[i], area)) {
      ++i;
      continue;
    }
    area = {std::min(area.left, areas[i].left), std::min(area.top, areas[i].top),
            std::max(area.right, areas[i].right), std::max(area.bottom, areas[i].bottom)};
    areas.erase(areas.begin() + long(i));
    i = 0;  // the bigger box may overlap one passed already
  }
  areas.push_back(area);
}

}  // namespace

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
  for (const Rect& r : *changed) {
    PixelRect p = pixelsOf(r, designSize.height, sx, sy);
    // A pixel more each side: a quad's edges are rounded to pixels either way.
    p = {std::max(0, p.left - 1), std::max(0, p.top - 1), std::min(width, p.right + 1),
         std::min(height, p.bottom + 1)};
    if (!p.empty()) addArea(areas, p);
  }
  long covered = 0;
  for (const PixelRect& p : areas) covered += long(p.right - p.left) * (p.bottom - p.top);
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
