/*
 * Turns a pair of source and destination factors into an SDL blend mode in one of two ways. One
 * asks nearestSimpleBlend for a category and maps it to a mode built into SDL. The other compares
 * the pair with two common ones and otherwise translates both factors and has SDL compose a mode.
 * Neither way keeps state or touches a renderer.
 */
#include "engine/sdl/blend_modes.h"

#include "engine/render/simple_blend.h"

namespace engine::sdl {
namespace {

// GL enum numbers of the blend factors.
constexpr uint32_t kSrcColor = 768, kOneMinusSrcColor = 769, kDstAlpha = 772, kOneMinusDstAlpha = 773,
                   kDstColor = 774, kOneMinusDstColor = 775;

SDL_BlendFactor factor(uint32_t gl) {
  switch (gl) {
    case blend::kZero:
      return SDL_BLENDFACTOR_ZERO;
    case blend::kOne:
      return SDL_BLENDFACTOR_ONE;
    case kSrcColor:
      return SDL_BLENDFACTOR_SRC_COLOR;
    case kOneMinusSrcColor:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case blend::kSrcAlpha:
      return SDL_BLENDFACTOR_SRC_ALPHA;
    case blend::kOneMinusSrcAlpha:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case kDstAlpha:
      return SDL_BLENDFACTOR_DST_ALPHA;
    case kOneMinusDstAlpha:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case kDstColor:
      return SDL_BLENDFACTOR_DST_COLOR;
    case kOneMinusDstColor:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    // A number not listed counts as one, so that side enters the blend unscaled.
    default:
      return SDL_BLENDFACTOR_ONE;
  }
}

}  // namespace

SDL_BlendMode nearestBuiltInBlendMode(BlendFunc b) {
  switch (nearestSimpleBlend(b)) {
    case SimpleBlend::Add:
      return SDL_BLENDMODE_ADD;
    case SimpleBlend::Replace:
      return SDL_BLENDMODE_NONE;
    case SimpleBlend::Modulate:
      return SDL_BLENDMODE_MOD;
    case SimpleBlend::Multiply:
      return SDL_BLENDMODE_MUL;
    // Blend leaves the switch for the final return, which also gives a value outside the cases a
    // defined result.
    case SimpleBlend::Blend:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}

SDL_BlendMode composedBlendMode(BlendFunc b) {
  // These two pairs have built-in equivalents, so they skip the composition below.
  if (b == blend::kAlpha) return SDL_BLENDMODE_BLEND;
  if (b == blend::kAdditive) return SDL_BLENDMODE_ADD;
  // Alpha builds up the way "over" does, so off-screen pictures keep a sensible alpha.
  return SDL_ComposeCustomBlendMode(factor(b.source), factor(b.destination), SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD);
}

}  // namespace engine::sdl
