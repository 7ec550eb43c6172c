// Layers fill the design area. Like scenes, they put their bottom-left corner
// at their position and pivot scale and rotation about their anchor point.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class Layer : public Node {
 public:
  static Layer* create(Engine& engine) { return createNode<Layer>(engine); }
  explicit Layer(Engine& engine);
};

// A layer filled with one colour (overlays, dimming).
class LayerColor : public Layer {
 public:
  static LayerColor* create(Engine& engine, Color4B color);
  using Layer::Layer;
  void draw(RenderQueue& queue, const Mat3& nodeToWorld) override;
};

}  // namespace engine
