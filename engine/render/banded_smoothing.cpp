#include "engine/render/banded_smoothing.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <vector>

#include "engine/render/upright_smoothing.h"

namespace engine {
namespace {

// The target's rows [top, top + rows) smoothed into a buffer of their own,
// then laid into the target: bands share no memory while they are made.
bool smoothBand(PixelBuffer& target, const UvMap& uv, const PixelBuffer& picture, int firstRow, int top,
                int rows) {
  PixelBuffer band{target.width, rows, PixelWords(size_t(target.width) * size_t(rows), 0)};
  if (!smoothUprightOnto(band, uv, picture, firstRow + top)) return false;
  std::memcpy(target.row(top), band.pixels.data(), band.pixels.size() * sizeof(uint32_t));
  return true;
}

}  // namespace

BandedSmoothing::BandedSmoothing(int helpers)
    : helpers_(std::max(helpers, 0)),
      threads_(helpers_ > 0 ? std::make_unique<DecodeWorker>(helpers_) : nullptr) {}

bool BandedSmoothing::smoothOnto(PixelBuffer& target, const UvMap& uv, const PixelBuffer& picture,
                                 int firstRow) {
  const size_t pixels = size_t(target.width) * size_t(target.height);
  const int bands = std::min(helpers_ + 1, target.height);
  if (!threads_ || pixels < kLeastPixelsToShare || bands < 2)
    return smoothUprightOnto(target, uv, picture, firstRow);
  const int rowsEach = (target.height + bands - 1) / bands;
  std::vector<std::future<bool>> helped;
  for (int top = rowsEach; top < target.height; top += rowsEach) {
    const int rows = std::min(rowsEach, target.height - top);
    auto band = std::make_shared<std::packaged_task<bool()>>([&target, &uv, &picture, firstRow, top, rows] {
      return smoothBand(target, uv, picture, firstRow, top, rows);
    });
    helped.push_back(band->get_future());
    threads_->post([band] { (*band)(); });
  }
  bool upright = smoothBand(target, uv, picture, firstRow, 0, rowsEach);
  for (std::future<bool>& band : helped) upright = band.get() && upright;
  return upright;
}

}  // namespace engine
