// Where the built-in player's finger goes, frame after frame, while a tool is
// in its hand: onto the spot each tool works on, with the tool's offset from
// the finger, rubbing to and fro. No point means: lift the finger.
#pragma once

#include <optional>

#include "engine/base/math.h"

namespace game {
class WashView;
class PlayScreen;
}  // namespace game

namespace host::autoplay {

// The scrubber and the rinse work by themselves once tapped.
bool isAutomaticWashTool(int tool);

std::optional<engine::Vec2> washStroke(const game::WashView& screen, int tool, int frame);
std::optional<engine::Vec2> repairStroke(const game::PlayScreen& screen, int tool, int frame);

}  // namespace host::autoplay
