// Float samples turned into the open mixer's own format and channels, by the
// same conversion SDL_mixer gives the sounds it decodes itself.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::sdl {

// interleaved: frames of channels samples from -1 to 1, at the mixer's rate.
// Empty when the mixer is not open or the samples cannot be converted (nor
// room be had for them).
std::vector<uint8_t> inMixerFormat(const std::vector<float>& interleaved, int channels);

}  // namespace engine::sdl
