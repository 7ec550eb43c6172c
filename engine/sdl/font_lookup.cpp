#include "engine/sdl/font_lookup.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/file_utils.h"

namespace engine::sdl {
namespace {

// Android's system fonts first, then on Linux the rounded face the desktop
// package depends on (Debian's fonts-comfortaa, the face the web page
// bundles), then the common sans.
constexpr const char* kUsualFontFiles[] = {
    "/system/fonts/Roboto-Regular.ttf",
    "/system/fonts/DroidSans.ttf",
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

bool looksLikeFontFile(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  for (const char* ext : {".ttf", ".otf", ".ttc"})
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ext) == 0) return true;
  return false;
}

}  // namespace

std::string findFontFile(const std::string& fontName, const FontFamilyLookup& lookup,
                         const FileUtils* assets) {
  if (assets && looksLikeFontFile(fontName)) {
    std::string asset = assets->fullPathForFilename(fontName);
    if (!asset.empty()) return asset;
  }
  if (lookup) {
    std::string file = lookup(fontName);
    if (!file.empty()) return file;
  }
  for (const char* file : kUsualFontFiles)
    if (FileUtils::fileExists(file)) return file;
  return {};
}

}  // namespace engine::sdl
