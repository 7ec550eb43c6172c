#include "engine/render/banded_smoothing.h"

#include <algorithm>
#include <future>
#include <vector>

#include "engine/render/upright_smoothing.h"

namespace engine {

BandedSmoothing::BandedSmoothing(int helpers)
    : helpers_(std::max(helpers, 0)),
      threads_(helpers_ > 0 ? std::make_unique<DecodeWorker>(helpers_) : nullptr) {}

bool BandedSmoothing::smoothOnto(PixelBuffer& target, const UvMap& uv, const PixelBuffer& picture,
                                 int firstRow) {
  const size_t pixels = size_t(target.width) * size_t(target.height);
  const int bands = std::min(helpers_ + 1, target.height);
  if (!threads_ || pixels < kLeastPixelsToShare || bands < 2)
    return smoothUprightOnto(target, uv, picture, firstRow);
  // Each band writes its own rows of the target and reads only the picture.
  const int rowsEach = (target.height + bands - 1) / bands;
  std::vector<std::future<bool>> helped;
  for (int top = rowsEach; top < target.height; top += rowsEach) {
    const int bottom = std::min(top + rowsEach, target.height);
    auto band = std::make_shared<std::packaged_task<bool()>>([&target, &uv, &picture, firstRow, top, bottom] {
      return smoothUprightRowsOnto(target, uv, picture, firstRow, top, bottom);
    });
    helped.push_back(band->get_future());
    threads_->post([band] { (*band)(); });
  }
  bool upright = smoothUprightRowsOnto(target, uv, picture, firstRow, 0, rowsEach);
  for (std::future<bool>& band : helped) upright = band.get() && upright;
  return upright;
}

}  // namespace engine
