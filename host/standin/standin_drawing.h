// The stand-in's few drawing pieces: flat boxes, labels and its colours.
#pragma once

#include <string>

#include "engine/base/math.h"

namespace engine {
class Engine;
class Label;
class LayerColor;
}  // namespace engine

namespace host::standin {

constexpr engine::Color4B kDimColour{0, 0, 0, 190};
constexpr engine::Color4B kPanelColour{255, 255, 255, 255};
constexpr engine::Color4B kInk{30, 30, 60, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};

engine::LayerColor* box(engine::Engine& engine, engine::Color4B colour, engine::Size size,
                        engine::Vec2 bottomLeft);
// Centred on at; lines wrapped to wrapWidth and centred, if one is given.
engine::Label* label(engine::Engine& engine, const std::string& text, float fontSize, engine::Color4B colour,
                     engine::Vec2 at, float wrapWidth = 0);

}  // namespace host::standin
