/*
 * Sets layers up to cover the director's window size, and draws the coloured kind as one stretched
 * white texture tinted with the node's colour and opacity.
 */
#include "engine/scene/layer.h"

#include "engine/render/render_queue.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/sprite.h"

namespace engine {

Layer::Layer(Engine& engine) : Node(engine) {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  // The size is read once, when the layer is made.
  setContentSize(engine.director().getWinSize());
}

LayerColor* LayerColor::create(Engine& engine, Color4B color) {
  LayerColor* layer = createNode<LayerColor>(engine);
  if (layer) {
    layer->setColor({color.r, color.g, color.b});
    // Alpha is kept as the node's opacity, so setOpacity() later replaces it.
    layer->setOpacity(color.a);
  }
  return layer;
}

void LayerColor::draw(RenderQueue& queue, const Mat3& nodeToWorld) {
  if (getOpacity() == 0) return;
  const Color3B c = getColor();
  drawTexturedRect(queue, nodeToWorld, engine().director().getWhiteTexture(), getContentSize(),
                   {.color = {c.r, c.g, c.b, getOpacity()}});
}

}  // namespace engine
