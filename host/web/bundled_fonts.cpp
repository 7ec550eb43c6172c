#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "host/desktop/family_fonts.h"

namespace host::desktop {

// A free rounded face (Debian's fonts-comfortaa), packed into the page's data at build time.
constexpr const char* kBundledFont = "fonts/Comfortaa-Bold.ttf";

std::string familyFontFile(const std::string& family, const engine::FileUtils& assets) {
  const std::string file = assets.fullPathForFilename(kBundledFont);
  if (file.empty())
    engine::log("No font for \"%s\": %s is missing from the data", family.c_str(), kBundledFont);
  return file;
}

// The page has no font configuration to read.
void loadFontConfiguration() {}

}  // namespace host::desktop
