// Decodes picture files by a means the platform offers outside the engine's
// own threads (a browser's image decoders, say), handing each picture back
// later on the main thread, between frames. The texture cache uses one, where
// it is given one, for its background decodes.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/render/image.h"

namespace engine {

class AsynchronousDecoder {
 public:
  // Straight RGBA, or nothing when this means cannot decode the file.
  using Finished = std::function<void(std::optional<Image>)>;
  virtual ~AsynchronousDecoder() = default;
  // Starts decoding; finished runs later, on the main thread, never inside
  // this call.
  virtual void decode(const std::string& path, Finished finished) = 0;
};

}  // namespace engine
