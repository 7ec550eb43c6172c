/*
 * Draws a texture over a node's content rectangle as one tinted quad. Both setTexture forms end in
 * the pointer one, which also resizes the node, so box, anchor and quad follow the picture.
 * drawTexturedRect is a free function, so other nodes can fill a rectangle the same way.
 */
#include "engine/scene/sprite.h"

#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/engine.h"

namespace engine {

Sprite* Sprite::create(Engine& engine, const std::string& fileName) {
  Sprite* sprite = createNode<Sprite>(engine);
  if (sprite) sprite->setTexture(fileName);
  return sprite;
}

Sprite* Sprite::createWithTexture(Engine& engine, Texture* texture) {
  Sprite* sprite = createNode<Sprite>(engine);
  if (sprite) sprite->setTexture(texture);
  return sprite;
}

void Sprite::setTexture(const std::string& fileName) {
  setTexture(engine().textures().addImage(fileName));
}

void Sprite::setTexture(Texture* texture) {
  texture_ = texture;
  // Without a texture the size falls back to the default Size.
  setContentSize(texture ? Size(float(texture->width()), float(texture->height())) : Size());
}

void Sprite::draw(RenderQueue& queue, const Mat3& nodeToWorld) {
  if (!texture_ || getOpacity() == 0) return;
  const Color3B c = getColor();
  drawTexturedRect(
      queue, nodeToWorld, texture_.get(), getContentSize(),
      {.color = {c.r, c.g, c.b, getOpacity()}, .blend = blend_, .flipX = flippedX_, .flipY = flippedY_});
}

void drawTexturedRect(RenderQueue& queue, const Mat3& t, const Texture* texture, Size size,
                      const QuadStyle& style) {
  // Mirroring swaps texture coordinates, not corners: flipX gives u0 = 1 and u1 = 0.
  const float u0 = style.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
  const float v0 = style.flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
  const Color4B color = style.color;
  // Corners run top left, bottom left, bottom right, top right; unflipped, the top edge takes v =
  // 0.
  const Vertex quad[4] = {
      {t.apply({0, size.height}), u0, v0, color},
      {t.apply({0, 0}), u0, v1, color},
      {t.apply({size.width, 0}), u1, v1, color},
      {t.apply({size.width, size.height}), u1, v0, color},
  };
  queue.addQuad(texture, style.blend, quad);
}

}  // namespace engine
