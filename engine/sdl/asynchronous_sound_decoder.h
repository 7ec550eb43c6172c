// Decodes sound files by a means the platform offers outside the frame (a web
// browser's own audio decoder, say), handing each sound back later on the main
// thread, between frames. The SDL audio engine uses one, where it is given
// one, for every effect.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdl {

class AsynchronousSoundDecoder {
 public:
  // Samples from -1 to 1, one frame after another, at the rate asked for.
  struct Samples {
    int channels = 0;
    std::vector<float> interleaved;
  };
  // The samples, or nothing and why.
  using Finished = std::function<void(std::optional<Samples>, const std::string& problem)>;
  virtual ~AsynchronousSoundDecoder() = default;
  // Starts decoding a file's bytes, resampled to rate; finished runs later,
  // on the main thread, never inside this call.
  virtual void decode(std::string bytes, int rate, Finished finished) = 0;
};

}  // namespace engine::sdl
