/*
 * Steps through the input by the pitch and blends the two neighbouring frames at each position.
 */
#include "engine/sdl/pitch_resampler.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t frames, int channels, float pitch) {
  if (!samples || frames == 0 || channels <= 0) return {};
  const double step = double(std::clamp(pitch, kMinPitch, kMaxPitch));
  const auto outFrames = size_t(std::floor(double(frames) / step));
  std::vector<int16_t> out(outFrames * size_t(channels));
  for (size_t i = 0; i < outFrames; ++i) {
    const double at = double(i) * step;
    // With 4 frames at pitch 1.5 there are 2 output frames; the second reads at 1.5, halfway
    // between frames 1 and 2.
    const auto a = std::min(size_t(at), frames - 1);
    // The last frame is its own neighbour, so nothing is read past the end.
    const size_t b = std::min(a + 1, frames - 1);
    const double t = at - double(a);
    for (int c = 0; c < channels; ++c) {
      const double s = double(samples[a * size_t(channels) + size_t(c)]) * (1.0 - t) +
                       double(samples[b * size_t(channels) + size_t(c)]) * t;
      out[i * size_t(channels) + size_t(c)] = int16_t(std::lround(s));
    }
  }
  return out;
}

}  // namespace engine::sdl
