// SDL surfaces to the engine's straight RGBA pictures.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/render/image.h"

namespace engine::sdl {

// Converts any surface to RGBA rows from the top, and frees it. Null gives nullopt.
std::optional<Image> takeSurfaceAsImage(SDL_Surface* surface);

}  // namespace engine::sdl
