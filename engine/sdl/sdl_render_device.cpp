/*
 * Draws a frame's render queue through an SDL renderer, to the screen or to an off-screen texture
 * set as the target. beginFrame only notes the background; the next drawQueue that goes to the
 * screen uses it up, either clearing everything or repainting just the changed areas. drawQueue
 * converts the vertices once into a shared buffer, and drawCommands reads them from there for each
 * area. Painting the screen must also update or forget the record in onScreen_, because later
 * partial redraws rely on it.
 */
#include "engine/sdl/sdl_render_device.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/texture.h"
#include "engine/sdl/blend_modes.h"

namespace engine::sdl {
namespace {

SDL_Texture* makeTexture(SDL_Renderer* renderer, int access, int width, int height) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, access, width, height);
  if (!texture) {
    log("Cannot make a %d x %d texture: %s", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

// Right and bottom are exclusive: left 10 and right 30 give a width of 20. Crossed edges give size
// 0, not a negative one.
SDL_Rect sdlRect(const PixelRect& p) {
  return {p.left, p.top, std::max(0, p.right - p.left), std::max(0, p.bottom - p.top)};
}

// No second rectangle means no limit, so the first comes back whole.
PixelRect intersection(const PixelRect& a, const std::optional<PixelRect>& b) {
  return b ? intersection(a, *b) : a;
}

// Some of the vertices' box lies inside the area.
bool reaches(const SDL_Vertex* vertices, int count, const PixelRect& area) {
  // Reads the first vertex unchecked, so count must be at least 1. The comparisons below are
  // inclusive: a box that merely touches the area's edge still counts and gets drawn.
  float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
  for (int i = 1; i < count; ++i) {
    left = std::min(left, vertices[i].position.x);
    right = std::max(right, vertices[i].position.x);
    top = std::min(top, vertices[i].position.y);
    bottom = std::max(bottom, vertices[i].position.y);
  }
  return right >= float(area.left) && left <= float(area.right) && bottom >= float(area.top) &&
         top <= float(area.bottom);
}

}  // namespace

void* SdlRenderDevice::createTexture(const Image& image) {
  SDL_Texture* texture = makeTexture(renderer_, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (texture) SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
  return texture;
}

void SdlRenderDevice::destroyTexture(void* handle) {
  // The target is dropped first, or target_ would keep pointing at a destroyed texture.
  if (handle == target_) setRenderTarget(nullptr);
  SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
}

void* SdlRenderDevice::createRenderTarget(int width, int height) {
  return makeTexture(renderer_, SDL_TEXTUREACCESS_TARGET, width, height);
}

void SdlRenderDevice::setRenderTarget(void* target) {
  target_ = static_cast<SDL_Texture*>(target);
  if (SDL_SetRenderTarget(renderer_, target_) != 0) log("Cannot draw off screen: %s", SDL_GetError());
}

void SdlRenderDevice::targetSize(int& width, int& height) const {
  if (target_) {
    SDL_QueryTexture(target_, nullptr, nullptr, &width, &height);
  } else {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  }
}

void SdlRenderDevice::clear(Color4B c) {
  // The recorded picture no longer matches a wiped screen; off-screen clears leave the record
  // valid.
  if (!target_) onScreen_.forget();
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::beginFrame(Color4B background) {
  drawCalls_ = 0;
  // Nothing is painted yet, so the kept picture survives until drawQueue knows which areas
  // changed.
  pendingClear_ = background;
}

std::optional<Image> SdlRenderDevice::readPixels() {
  Image image;
  targetSize(image.width, image.height);
  if (image.width <= 0 || image.height <= 0) return std::nullopt;
  // Widened to size_t before multiplying, so a large picture cannot overflow int.
  image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) !=
      0) {
    log("Cannot read the picture back: %s", SDL_GetError());
    return std::nullopt;
  }
  return image;
}

void SdlRenderDevice::applyBlend(SDL_Texture* texture, BlendFunc blend) {
  if (composedModes_) {
    if (SDL_SetTextureBlendMode(texture, composedBlendMode(blend)) == 0) return;
    // One refusal turns composed modes off for the rest of this device's life; from then on the
    // nearest built-in mode is used directly.
    composedModes_ = false;
  }
  SDL_SetTextureBlendMode(texture, nearestBuiltInBlendMode(blend));
}

// Indices count from a command's own first vertex, so one list serves every command and only ever
// grows. Quad 1 adds 4, 5, 6, 4, 6, 7: two triangles sharing a diagonal.
void SdlRenderDevice::growIndices(uint32_t quads) {
  for (uint32_t q = uint32_t(indices_.size() / 6); q < quads; ++q) {
    const int v = int(q * 4);
    indices_.insert(indices_.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
}

void SdlRenderDevice::drawQueue(const RenderQueue& queue, Size designSize) {
  int width = 0, height = 0;
  targetSize(width, height);
  if (width <= 0 || height <= 0 || designSize.width <= 0 || designSize.height <= 0) return;
  const float sx = float(width) / designSize.width;
  const float sy = float(height) / designSize.height;

  const std::vector<Vertex>& source = queue.vertices();
  vertices_.resize(source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    const Vertex& v = source[i];
    // Design y runs upwards and SDL's downwards, hence the flip. With a 960 x 640 design on a 1920
    // x 960 target, sx is 2 and sy 1.5, so the point (100, 600) lands at (200, 60).
    vertices_[i] = {{v.position.x * sx, (designSize.height - v.position.y) * sy},
                    {v.color.r, v.color.g, v.color.b, v.color.a},
                    {v.u, v.v}};
  }
  // Off screen, or a second queue over this frame's screen: drawn whole.
  if (target_ || !pendingClear_) {
    drawCommands(queue, designSize, sx, sy, std::nullopt);
    if (!target_) onScreen_.forget();
    return;
  }
  const Color4B background = *pendingClear_;
  // Used up here, so another queue before the next beginFrame draws over this one instead of
  // erasing it.
  pendingClear_.reset();
  const auto areas = screenKeepsPicture_
                         ? onScreen_.areasToRedraw(queue, this, designSize, width, height, background)
                         : std::nullopt;
  // An empty list differs from none: with no areas changed nothing is drawn and the picture stays,
  // while nullopt means a whole redraw.
  if (areas) {
    for (const PixelRect& area : *areas) {
      fill(area, background);
      drawCommands(queue, designSize, sx, sy, area);
    }
  } else {
    clear(background);
    drawCommands(queue, designSize, sx, sy, std::nullopt);
  }
  if (!screenKeepsPicture_) return;
  onScreen_.shown(queue, this, designSize, width, height, background);
}

void SdlRenderDevice::fill(const PixelRect& area, Color4B c) {
  const SDL_Rect pixels = sdlRect(area);
  SDL_RenderSetClipRect(renderer_, &pixels);
  // Unblended, so the background replaces the old pixels even where it is translucent.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer_, &pixels);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderDevice::drawCommands(const RenderQueue& queue, Size designSize, float sx, float sy,
                                   const std::optional<PixelRect>& area) {
  std::optional<PixelRect> clipped;  // the clip set on the renderer
  for (const DrawCommand& command : queue.commands()) {
    auto* texture = command.texture ? static_cast<SDL_Texture*>(command.texture->handle()) : nullptr;
    if (!texture) continue;
    const SDL_Vertex* first = vertices_.data() + command.firstVertex;
    const int vertexCount = int(command.quadCount * 4);
    std::optional<PixelRect> clip = area;
    if (command.clip) clip = intersection(pixelsOf(*command.clip, designSize.height, sx, sy), clip);
    // Skipped commands cost no draw call and leave the renderer's clip untouched.
    if (clip && (clip->empty() || !reaches(first, vertexCount, *clip))) continue;
    // The clip is sent to SDL only when it differs from the last one sent, which relies on none
    // being set on entry.
    if (clip != clipped) {
      clipped = clip;
      if (clip) {
        const SDL_Rect pixels = sdlRect(*clip);
        SDL_RenderSetClipRect(renderer_, &pixels);
      } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
      }
    }
    applyBlend(texture, command.blend);
    growIndices(command.quadCount);
    SDL_RenderGeometry(renderer_, texture, first, vertexCount, indices_.data(), int(command.quadCount * 6));
    ++drawCalls_;
  }
  // Leaves no clip behind, as the next pass assumes.
  if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace engine::sdl
