// A line (or box) of text in a named system font. The text is rasterised once
// into a texture, white on transparent, and drawn like a sprite; colour and
// opacity reach it through the vertex colours, so changing them costs nothing.
// It is rasterised again only when the text, font, size, box or alignment
// changes. Without a rasteriser (core tests) nothing is drawn and
// the content size is the box.
#pragma once

#include <optional>
#include <string>

#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
  std::string fontName;  // a family name ("Arial Rounded MT Bold") or a font file among the assets
  float fontSize = 12.0f;
  TextHAlignment alignment = TextHAlignment::Left;  // of each line within the text's width
  int wrapWidth = 0;                                // pixels; 0 wraps only at '\n'
};

// Turns text into pixels. The SDL backend supplies one (SDL_ttf, fonts found
// by the host's family lookup, with a usual system font for a missing family);
// the engine uses the backend's.
class FontRasterizer {
 public:
  virtual ~FontRasterizer() = default;
  // White glyphs with coverage in alpha; nullopt when nothing can be drawn.
  virtual std::optional<Image> rasterize(const std::string& text, const TextStyle& style) = 0;
};

class Label : public Node {
 public:
  // dimensions 0 x 0: the label is as big as its text. A width wraps the text;
  // a height makes a box in which the text is placed by the vertical alignment.
  static Label* createWithSystemFont(Engine& engine, const std::string& text, const std::string& fontName,
                                     float fontSize, Size dimensions = {},
                                     TextHAlignment hAlignment = TextHAlignment::Left,
                                     TextVAlignment vAlignment = TextVAlignment::Top);

  explicit Label(Engine& engine);
  ~Label() override;

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setSystemFontName(const std::string& fontName);
  const std::string& getSystemFontName() const { return style_.fontName; }
  void setSystemFontSize(float fontSize);
  float getSystemFontSize() const { return style_.fontSize; }
  void setDimensions(Size dimensions);
  Size getDimensions() const { return dimensions_; }
  void setHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getHorizontalAlignment() const { return style_.alignment; }
  void setVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getVerticalAlignment() const { return vAlignment_; }
  void setTextColor(Color4B color);

  // The rasterised text; null while there is none.
  Texture* getTexture() const { return texture_.get(); }
  // How many times the text has been rasterised.
  unsigned renderCount() const { return renderCount_; }

  void draw(RenderQueue& queue, const Mat3& nodeToWorld) override;

 private:
  void refresh();
  Image placeInBox(const Image& text) const;

  std::string text_;
  TextStyle style_;
  Size dimensions_;
  TextVAlignment vAlignment_ = TextVAlignment::Top;
  RefPtr<Texture> texture_;
  unsigned renderCount_ = 0;
};

}  // namespace engine
