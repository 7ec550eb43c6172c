#include "engine/scene/layer.h"

#include "engine/render/render_queue.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"

namespace engine {

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::getInstance().getWinSize());
}

LayerColor* LayerColor::create(Color4B color) {
  LayerColor* layer = createNode<LayerColor>();
  if (layer) {
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
  }
  return layer;
}

void LayerColor::draw(RenderQueue& queue, const Mat3& nodeToWorld) {
  if (getOpacity() == 0) return;
  const Color3B c = getColor();
  drawTexturedRect(queue, nodeToWorld, Director::getInstance().getWhiteTexture(), getContentSize(),
                   {.color = {c.r, c.g, c.b, getOpacity()}});
}

}  // namespace engine
