// How full a tyre is, by the number of pump strokes it has had. A tyre that
// was never pumped starts at -1, so its first stroke only brings it to 0.
#pragma once

namespace game {

enum class TyreFill {
  Flat,      // 0 or less: never pumped, or just popped
  Soft,      // 1 to 30
  Right,     // 31 to 40: the pump's job is done when put down with both tyres here
  Over,      // 41 to 60
  Bursting,  // 61 or more: the tyre pops
};

TyreFill tyreFillFor(int strokes);

}  // namespace game
