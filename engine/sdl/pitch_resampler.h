// Changing a sound's pitch by resampling it: pitch 2 plays an octave higher in
// half the time. SDL_mixer has no pitch of its own, so each pitch of an
// effect becomes its own decoded copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::sdl {

constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;

// Interleaved 16-bit frames of `channels` samples each, linearly interpolated;
// the pitch is clamped to kMinPitch..kMaxPitch.
std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t frames, int channels, float pitch);

}  // namespace engine::sdl
