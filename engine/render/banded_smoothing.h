// A big upright picture smoothed onto its drawn-size copy by several threads
// at once: the copy's rows are cut into bands, and the helpers and the calling
// thread each take the next band not yet taken, so the caller waits only for
// bands under way, never for a helper that has not started. The copy a
// screen's first frame makes of its background takes a fraction of the
// frame. Each row is worked out on its own, so the pixels are the ones one
// thread would make.
#pragma once

#include <memory>

#include "engine/render/decode_worker.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/polygon_fill.h"

namespace engine {

class BandedSmoothing {
 public:
  // Copies smaller than this many pixels are not worth handing out.
  static constexpr size_t kLeastPixelsToShare = size_t(1) << 17;

  // helpers threads beside the caller; with none, the caller smooths alone
  // and no thread is ever started (where there are none).
  explicit BandedSmoothing(int helpers);

  // As smoothUprightOnto: false, and the target untouched, when the map is
  // not upright.
  bool smoothOnto(PixelBuffer& target, const UvMap& uv, const PixelBuffer& picture, int firstRow);

 private:
  int helpers_;
  std::unique_ptr<DecodeWorker> threads_;
};

}  // namespace engine
