// Short canned animations run on a node.
#pragma once

#include "engine/base/math.h"

namespace engine {
class Node;
}

namespace game {

// After `delay` s, `times` pulses of 0.3 s up by 0.1 (added to the scale the
// node has now) and 0.3 s back. Lasts delay + times * 0.6 s.
void scaleInOutEffect(engine::Node* node, float delay, int times);

// After `delay` s, places the node at `from` and moves it to `to` over
// `duration` s with an ease: sine-out, else back-out, else exponential-out,
// in that order of preference. With no flag set nothing happens.
void MoveToPosEffect(engine::Node* node, engine::Vec2 from, engine::Vec2 to, float duration, bool sineOut,
                     bool backOut, bool exponentialOut, float delay);

}  // namespace game
