/*
 * Creates two one-pixel textures, makes one the render target, and draws into it a filled
 * rectangle and then the other texture once per blend pair. It leaves the renderer with its draw
 * blend mode set to none and the default target selected, so callers set their own afterwards.
 */
#include "engine/sdl/drawing_warm_up.h"

#include <SDL.h>

#include "engine/sdl/blend_modes.h"

namespace engine::sdl {

void warmUpDrawing(SDL_Renderer* renderer) {
  if (!SDL_RenderTargetSupported(renderer)) return;
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1, 1);
  SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (target && picture && SDL_SetRenderTarget(renderer, target) == 0) {
    const Uint32 white = 0xffffffff;
    // One white pixel; the pitch of 4 is the byte length of its only row.
    SDL_UpdateTexture(picture, nullptr, &white, 4);
    // The solid program: an area filled with the background.
    const SDL_Rect pixel{0, 0, 1, 1};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, &pixel);
    // The texture program, under each kind of blend sprites and particles use.
    const SDL_Vertex quad[4] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                {{1, 0}, {255, 255, 255, 255}, {1, 0}},
                                {{1, 1}, {255, 255, 255, 255}, {1, 1}},
                                {{0, 1}, {255, 255, 255, 255}, {0, 1}}};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (BlendFunc blend : {blend::kAlpha, blend::kAdditive, blend::kPremultipliedAlpha}) {
      SDL_SetTextureBlendMode(picture, composedBlendMode(blend));
      SDL_RenderGeometry(renderer, picture, quad, 4, indices, 6);
    }
    // Changing the target also makes SDL submit the draws it has batched.
    SDL_SetRenderTarget(renderer, nullptr);
  }
  // Either creation can fail alone, so each texture is checked separately.
  if (picture) SDL_DestroyTexture(picture);
  if (target) SDL_DestroyTexture(target);
}

}  // namespace engine::sdl
