// A GPU renderer compiles each of its shader programs the first time a draw
// needs it, and a browser waits for the link on the main thread. Drawing each
// kind the game draws once, off screen, at start makes that happen before the
// first picture shows rather than in some later frame.
#pragma once

struct SDL_Renderer;

namespace engine::sdl {

// Fills and draws textured quads, under each blend mode, into a pixel-sized
// off-screen target, then draws to the screen again. The screen's pixels are
// untouched. Does nothing where the renderer cannot draw off screen.
void warmUpDrawing(SDL_Renderer* renderer);

}  // namespace engine::sdl
