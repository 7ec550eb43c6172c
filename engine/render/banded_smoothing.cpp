#include "engine/render/banded_smoothing.h"

#include <algorithm>
#include <atomic>

#include "engine/render/upright_smoothing.h"

namespace engine {
namespace {

// Bands a copy is cut into, per thread: a thread that another program holds
// up leaves its second band to whichever thread is free first.
constexpr int kBandsPerThread = 2;

// The bands of one copy, taken one at a time by whichever thread asks next.
struct Bands {
  std::atomic<int> next{0};
  std::atomic<int> finished{0};
  std::atomic<bool> upright{true};
};

}  // namespace

BandedSmoothing::BandedSmoothing(int helpers)
    : helpers_(std::max(helpers, 0)),
      threads_(helpers_ > 0 ? std::make_unique<DecodeWorker>(helpers_) : nullptr) {}

bool BandedSmoothing::smoothOnto(PixelBuffer& target, const UvMap& uv, const PixelBuffer& picture,
                                 int firstRow) {
  const size_t pixels = size_t(target.width) * size_t(target.height);
  const int count = std::min((helpers_ + 1) * kBandsPerThread, target.height);
  if (!threads_ || pixels < kLeastPixelsToShare || count < 2)
    return smoothUprightOnto(target, uv, picture, firstRow);
  // Each band writes its own rows of the target and reads only the picture.
  // A helper that comes after every band is taken touches only the shared
  // count (it may come after this call has returned); one that took a band is
  // waited for.
  const int rowsEach = (target.height + count - 1) / count;
  auto bands = std::make_shared<Bands>();
  const auto takeBands = [&target, &uv, &picture, firstRow, rowsEach, count](Bands& shared) {
    for (int band; (band = shared.next.fetch_add(1)) < count;) {
      const int top = band * rowsEach, bottom = std::min(top + rowsEach, target.height);
      if (top < bottom && !smoothUprightRowsOnto(target, uv, picture, firstRow, top, bottom))
        shared.upright = false;
      if (shared.finished.fetch_add(1) + 1 == count) shared.finished.notify_all();
    }
  };
  for (int i = 0; i < helpers_; ++i) threads_->post([bands, takeBands] { takeBands(*bands); });
  takeBands(*bands);
  for (int done; (done = bands->finished.load()) < count;) bands->finished.wait(done);
  return bands->upright;
}

}  // namespace engine
