// The five simple ways of laying a picture over what is drawn: what a
// renderer without composed blend functions (a software one) can do. Each
// GL factor pair gets the nearest of them.
#pragma once

#include "engine/render/render_queue.h"

namespace engine {

enum class SimpleBlend {
  Blend,     // colour = src * srcA + dst * (1 - srcA); alpha = srcA + dstA * (1 - srcA)
  Add,       // colour = src * srcA + dst; alpha kept
  Replace,   // colour and alpha = src
  Modulate,  // colour = src * dst; alpha kept
  Multiply,  // colour = src * dst + dst * (1 - srcA); alpha kept
};

SimpleBlend nearestSimpleBlend(BlendFunc blend);

}  // namespace engine
