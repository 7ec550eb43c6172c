#include "host/standin/standin_drawing.h"

#include "engine/scene/label.h"
#include "engine/scene/layer.h"

namespace host::standin {

engine::LayerColor* box(engine::Color4B colour, engine::Size size, engine::Vec2 bottomLeft) {
  engine::LayerColor* layer = engine::LayerColor::create(colour);
  layer->setContentSize(size);
  layer->setPosition(bottomLeft);
  return layer;
}

engine::Label* label(const std::string& text, float fontSize, engine::Color4B colour, engine::Vec2 at,
                     float wrapWidth) {
  engine::Label* l = engine::Label::createWithSystemFont(text, "DejaVu Sans", fontSize, {wrapWidth, 0},
                                                         engine::TextHAlignment::Center);
  l->setTextColor(colour);
  l->setAnchorPoint({0.5f, 0.5f});
  l->setPosition(at);
  return l;
}

}  // namespace host::standin
