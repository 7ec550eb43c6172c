// A node that draws one picture over its content rectangle.
#pragma once

#include <string>

#include "engine/render/render_queue.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

class Sprite : public Node {
 public:
  // Loads the picture through the texture cache; a missing picture gives the
  // placeholder, never null.
  static Sprite* create(Engine& engine, const std::string& fileName);
  static Sprite* createWithTexture(Engine& engine, Texture* texture);

  explicit Sprite(Engine& engine) : Node(engine) { setAnchorPoint({0.5f, 0.5f}); }

  // A new picture, held while the sprite shows it; the content size becomes
  // the picture's size.
  void setTexture(const std::string& fileName);
  void setTexture(Texture* texture);
  Texture* getTexture() const { return texture_.get(); }

  // Mirrors the picture only: neither the box nor the anchor changes.
  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedY() const { return flippedY_; }

  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc getBlendFunc() const { return blend_; }

  void draw(RenderQueue& queue, const Mat3& nodeToWorld) override;

 private:
  RefPtr<Texture> texture_;
  bool flippedX_ = false;
  bool flippedY_ = false;
  BlendFunc blend_ = blend::kAlpha;
};

// How a textured rectangle is laid down: its tint, its blend and whether the
// texture is mirrored across either axis.
struct QuadStyle {
  Color4B color;
  BlendFunc blend = blend::kAlpha;
  bool flipX = false;
  bool flipY = false;
};

// Fills a quad of this node's content rectangle with a texture and colour.
void drawTexturedRect(RenderQueue& queue, const Mat3& nodeToWorld, const Texture* texture, Size size,
                      const QuadStyle& style);

}  // namespace engine
