/*
 * Turns text into a texture through the engine's font rasteriser and draws it as one tinted
 * rectangle. Changes to text, font, size, box or alignment end in refresh(), which drops the old
 * texture, rasterises, fits the picture into the box and sets the content size. Colour and opacity
 * bypass that path and are read at each draw.
 */
#include "engine/scene/label.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {
// How much of the free room in a box goes before the text.
float shareBefore(TextHAlignment a) {
  return a == TextHAlignment::Left ? 0.0f : a == TextHAlignment::Center ? 0.5f : 1.0f;
}
// Image rows are counted from the top here, so Top leaves no room before the text.
float shareBefore(TextVAlignment a) {
  return a == TextVAlignment::Top ? 0.0f : a == TextVAlignment::Center ? 0.5f : 1.0f;
}
}  // namespace

Label* Label::createWithSystemFont(Engine& engine, const std::string& text, const std::string& fontName,
                                   float fontSize, Size dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
  Label* label = createNode<Label>(engine);
  if (!label) return nullptr;
  // The fields are set directly, not through the setters, so that the text is rasterised once and
  // not after each value.
  label->text_ = text;
  label->style_.fontName = fontName;
  label->style_.fontSize = fontSize;
  label->style_.alignment = hAlignment;
  label->dimensions_ = dimensions;
  label->vAlignment_ = vAlignment;
  label->refresh();
  return label;
}

Label::Label(Engine& engine) : Node(engine) {
  setAnchorPoint({0.5f, 0.5f});
}

Label::~Label() = default;

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  refresh();
}

void Label::setSystemFontName(const std::string& fontName) {
  if (fontName == style_.fontName) return;
  style_.fontName = fontName;
  refresh();
}

void Label::setSystemFontSize(float fontSize) {
  if (fontSize == style_.fontSize) return;
  style_.fontSize = fontSize;
  refresh();
}

void Label::setDimensions(Size dimensions) {
  if (dimensions == dimensions_) return;
  dimensions_ = dimensions;
  refresh();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
  if (alignment == style_.alignment) return;
  style_.alignment = alignment;
  refresh();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
  if (alignment == vAlignment_) return;
  vAlignment_ = alignment;
  refresh();
}

void Label::setTextColor(Color4B color) {
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
}

void Label::refresh() {
  texture_.reset();
  // A negative width counts as 0, which means no wrapping.
  style_.wrapWidth = std::max(0, int(std::lround(dimensions_.width)));
  FontRasterizer* rasterizer = engine().fonts();
  std::optional<Image> image;
  if (rasterizer && !text_.empty()) {
    image = rasterizer->rasterize(text_, style_);
    // Counts attempts, including those from which the rasteriser returns nothing.
    ++renderCount_;
  }
  if (image && image->width > 0 && image->height > 0) {
    const Image placed = placeInBox(*image);
    texture_ = engine().textures().makeTexture(placed, "label:" + text_);
    setContentSize({float(placed.width), float(placed.height)});
  } else {
    // With no picture the label still takes up its box, with the width and height unrounded.
    setContentSize(dimensions_);
  }
}

// The text inside the label's box: as it is without a box; placed by the
// alignments (and clipped) when the box has a size.
Image Label::placeInBox(const Image& text) const {
  // Each axis is decided by itself: a box of 200 x 0 around a text of 120 x 30 becomes 200 x 30.
  const int boxW = dimensions_.width > 0 ? int(std::lround(dimensions_.width)) : text.width;
  const int boxH = dimensions_.height > 0 ? int(std::lround(dimensions_.height)) : text.height;
  if (boxW == text.width && boxH == text.height) return text;
  Image box;
  box.width = boxW;
  box.height = boxH;
  // All zero bytes are transparent pixels, so the room around the text stays clear.
  box.rgba.assign(size_t(boxW) * size_t(boxH) * 4, 0);
  // The offset is negative when the text is larger than the box. Centred, a text 120 wide in a box
  // of 200 starts at column 40; in a box of 100 it gets dx = -10, so columns 10 to 109 of the text
  // are copied to columns 0 to 99.
  const int dx = int(float(boxW - text.width) * shareBefore(style_.alignment));
  const int dy = int(float(boxH - text.height) * shareBefore(vAlignment_));
  for (int y = 0; y < text.height; ++y) {
    const int by = y + dy;
    if (by < 0 || by >= boxH) continue;
    const int x0 = std::max(0, -dx), x1 = std::min(text.width, boxW - dx);
    // An empty span must stop here, since a negative length would turn into a huge size_t in the
    // copy.
    if (x1 <= x0) continue;
    std::memcpy(box.pixel(x0 + dx, by), text.pixel(x0, y), size_t(x1 - x0) * 4);
  }
  return box;
}

void Label::draw(RenderQueue& queue, const Mat3& nodeToWorld) {
  if (!texture_ || getOpacity() == 0) return;
  const Color3B c = getColor();
  drawTexturedRect(queue, nodeToWorld, texture_.get(), getContentSize(),
                   {.color = {c.r, c.g, c.b, getOpacity()}});
}

}  // namespace engine
