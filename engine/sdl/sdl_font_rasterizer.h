// Text through SDL_ttf, with font files found by name (see font_lookup.h).
// Each font file is looked up once and each size opened once.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/scene/label.h"
#include "engine/sdl/font_lookup.h"

struct _TTF_Font;

namespace engine::sdl {

class SdlFontRasterizer : public FontRasterizer {
 public:
  explicit SdlFontRasterizer(FontFamilyLookup lookup = {});
  ~SdlFontRasterizer() override;
  SdlFontRasterizer(const SdlFontRasterizer&) = delete;
  SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

  // Font files among the assets are looked for in these, borrowed (the
  // engine's while the backend is plugged in); null: none.
  void findAssetsIn(const FileUtils* files) { assets_ = files; }
  std::optional<Image> rasterize(const std::string& text, const TextStyle& style) override;
  // The file a font name resolves to (cached).
  const std::string& fontFile(const std::string& fontName);

 private:
  _TTF_Font* font(const std::string& fontName, int pixelSize);

  bool ready_ = false;
  FontFamilyLookup lookup_;
  const FileUtils* assets_ = nullptr;
  std::map<std::string, std::string> files_;
  std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
};

}  // namespace engine::sdl
