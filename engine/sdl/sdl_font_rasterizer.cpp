/*
 * Turns text into white pictures in three steps: font name to file, file and pixel size to an open
 * font, font to rendered surface. The first two are cached, failures included, and the fonts stay
 * open until the destructor.
 */
#include "engine/sdl/sdl_font_rasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/sdl/surface_image.h"

namespace engine::sdl {
namespace {

constexpr int kMaxPixelSize = 512;

int wrappedAlign(TextHAlignment alignment) {
  switch (alignment) {
    case TextHAlignment::Center:
      return TTF_WRAPPED_ALIGN_CENTER;
    case TextHAlignment::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_LEFT;
  }
}

}  // namespace

SdlFontRasterizer::SdlFontRasterizer(FontFamilyLookup lookup) : lookup_(std::move(lookup)) {
  ready_ = TTF_Init() == 0;
  if (!ready_) log("Text is not available: %s", TTF_GetError());
}

SdlFontRasterizer::~SdlFontRasterizer() {
  // Fonts must close before TTF_Quit; failed openings are kept as null and skipped.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ready_) TTF_Quit();
}

const std::string& SdlFontRasterizer::fontFile(const std::string& fontName) {
  auto it = files_.find(fontName);
  if (it == files_.end()) it = files_.emplace(fontName, findFontFile(fontName, lookup_, assets_)).first;
  return it->second;
}

TTF_Font* SdlFontRasterizer::font(const std::string& fontName, int pixelSize) {
  const std::string& file = fontFile(fontName);
  // Keyed by file rather than name, so two names that lead to one file share its open font.
  const auto key = std::make_pair(file, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* opened = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
  if (!opened) log("No font for \"%s\" (file \"%s\"): %s", fontName.c_str(), file.c_str(), TTF_GetError());
  fonts_[key] = opened;
  return opened;
}

std::optional<Image> SdlFontRasterizer::rasterize(const std::string& text, const TextStyle& style) {
  if (!ready_ || text.empty()) return std::nullopt;
  // A size of 0.4 rounds to 0 and is raised to 1; 600 is cut to 512.
  const int size = std::clamp(int(std::lround(style.fontSize)), 1, kMaxPixelSize);
  TTF_Font* f = font(style.fontName, size);
  if (!f) return std::nullopt;
  // Alignment is stored in the shared font, so it is set again before each rendering.
  TTF_SetFontWrappedAlign(f, wrappedAlign(style.alignment));
  const SDL_Color white{255, 255, 255, 255};
  return takeSurfaceAsImage(
      TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, uint32_t(style.wrapWidth)));
}

}  // namespace engine::sdl
