#include "host/standin/standin_drawing.h"

#include "engine/scene/label.h"
#include "engine/scene/layer.h"

namespace host::standin {

engine::LayerColor* box(engine::Engine& engine, engine::Color4B colour, engine::Size size,
                        engine::Vec2 bottomLeft) {
  engine::LayerColor* layer = engine::LayerColor::create(engine, colour);
  layer->setContentSize(size);
  layer->setPosition(bottomLeft);
  return layer;
}

engine::Label* label(engine::Engine& engine, const std::string& text, float fontSize, engine::Color4B colour,
                     engine::Vec2 at, float wrapWidth) {
  engine::Label* l = engine::Label::createWithSystemFont(engine, text, "DejaVu Sans", fontSize,
                                                         {wrapWidth, 0}, engine::TextHAlignment::Center);
  l->setTextColor(colour);
  // With the anchor in the middle, the position below is the text's centre, whereas box() is
  // placed by its bottom left corner.
  l->setAnchorPoint({0.5f, 0.5f});
  l->setPosition(at);
  return l;
}

}  // namespace host::standin
