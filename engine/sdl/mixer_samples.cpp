/*
 * Converts samples within one buffer: SDL works in place, so the buffer is sized for the largest
 * stage, filled with the input and cut to the converted length. The rate is the same on both
 * sides, so only format and channel count change.
 */
#include "engine/sdl/mixer_samples.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace engine::sdl {

std::vector<uint8_t> inMixerFormat(const std::vector<float>& interleaved, int channels) {
  int rate = 0, mixerChannels = 0;
  Uint16 format = 0;
  // SDL converts up to eight channels.
  if (channels <= 0 || channels > 8 || interleaved.empty() || !Mix_QuerySpec(&rate, &format, &mixerChannels))
    return {};
  const size_t bytes = interleaved.size() * sizeof(float);
  SDL_AudioCVT cvt;
  const int built =
      SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, Uint8(channels), rate, format, Uint8(mixerChannels), rate);
  // Dividing keeps the later product within an int: with len_mult 4, at most 536870911 bytes pass.
  if (built < 0 || bytes > size_t(std::numeric_limits<int>::max() / std::max(cvt.len_mult, 1))) return {};
  std::vector<uint8_t> samples;
  try {
    samples.resize(bytes * size_t(std::max(cvt.len_mult, 1)));
  } catch (const std::bad_alloc&) {
    return {};
  }
  std::memcpy(samples.data(), interleaved.data(), bytes);
  cvt.buf = samples.data();
  cvt.len = int(bytes);
  // When built is 0 no conversion is needed, and the copied bytes are already the result.
  if (built > 0 && SDL_ConvertAudio(&cvt) != 0) return {};
  samples.resize(built > 0 ? size_t(cvt.len_cvt) : bytes);
  return samples;
}

}  // namespace engine::sdl
