// SDL's events, read until the queue is empty and handed to WindowInput.
#pragma once

#include "engine/sdl/window_input.h"

namespace engine::sdl {

// False once the window has been asked to close.
bool pumpEvents(WindowInput& input);

}  // namespace engine::sdl
