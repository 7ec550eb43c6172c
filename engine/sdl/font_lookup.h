// Finding a font file by family name. Fontconfig answers with the best match
// it has, which is the system's fallback (some sans) when the family is not
// installed. A name that is a font file among the assets is that file.
#pragma once

#include <string>

namespace engine::sdl {

// "" only when the system has no fonts at all.
std::string findFontFile(const std::string& fontName);

}  // namespace engine::sdl
