// The font file of a family: on the desktop fontconfig's match when the
// family is installed (a missing one then falls back to the rounded face, see
// engine/sdl/font_lookup.h); in a browser, which has no font files to ask
// about, the rounded face bundled with the page's data.
#pragma once

#include <string>

namespace engine {
class FileUtils;
}

namespace host::desktop {

// "" when there is no face of that family; a face among the assets is found
// through assets.
std::string familyFontFile(const std::string& family, const engine::FileUtils& assets);

// Reads the font configuration now (fontconfig's files and caches, several
// milliseconds), so that the first label of a play does not do it in a frame.
void loadFontConfiguration();

}  // namespace host::desktop
