// GL blend factor pairs (as particle files and sprites give them) as SDL blend
// modes. Renderers that take composed modes get the exact pair; the software
// renderer knows only SDL's built-in modes, so it gets the nearest of those.
#pragma once

#include <SDL.h>

#include "engine/render/render_queue.h"

namespace engine::sdl {

// The exact mode: built-in where one matches, else composed from the factors.
SDL_BlendMode composedBlendMode(BlendFunc blend);
// The closest built-in mode.
SDL_BlendMode nearestBuiltInBlendMode(BlendFunc blend);

}  // namespace engine::sdl
