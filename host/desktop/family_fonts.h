// The font file of a family: on the desktop fontconfig's best match (the
// system's fallback, some sans, when the family is not installed); in a
// browser, which has no font files to ask about, the rounded face bundled
// with the page's data.
#pragma once

#include <string>

namespace host::desktop {

// "" when there is no match at all.
std::string familyFontFile(const std::string& family);

// Reads the font configuration now (fontconfig's files and caches, several
// milliseconds), so that the first label of a play does not do it in a frame.
void loadFontConfiguration();

}  // namespace host::desktop
