/*
 * Reduces a pair of GL factors to one simple blend through ordered tests, the first match winning.
 */
#include "engine/render/simple_blend.h"

namespace engine {
namespace {
// GL enum numbers of the colour factors.
constexpr uint32_t kSrcColor = 768, kDstColor = 774;
}  // namespace

SimpleBlend nearestSimpleBlend(BlendFunc b) {
  // The source factor is not looked at: one with one is Add too.
  if (b.destination == blend::kOne) return SimpleBlend::Add;
  if (b.source == blend::kOne && b.destination == blend::kZero) return SimpleBlend::Replace;
  if (b.destination == kSrcColor || (b.source == kDstColor && b.destination == blend::kZero))
    return SimpleBlend::Modulate;
  if (b.source == kDstColor && b.destination == blend::kOneMinusSrcAlpha) return SimpleBlend::Multiply;
  // Every other pair lands here, such as one with one-minus-source-alpha.
  return SimpleBlend::Blend;
}

}  // namespace engine
