// How many cars there are, scratches on a car and tools on a play screen: the
// screens and the lists of pictures to load ahead both count them.
#pragma once

namespace game {

inline constexpr int kCarCount = 5;
inline constexpr int kCarScratchCount = 6;
inline constexpr int kPlayToolCount = 6;

}  // namespace game
