// Finding a font file by name. A name that is a font file among the assets
// (of the files given, when there are any) is that file. A family name goes to the host's lookup when it has
// one (the desktop asks fontconfig); without one, or when it finds nothing, the first of the platform's usual
// font files that exists stands in (on Linux the rounded face Comfortaa, where it is installed).
#pragma once

#include <functional>
#include <string>

namespace engine {
class FileUtils;
}  // namespace engine

namespace engine::sdl {

// The file of a font family, or "" when the host knows none.
using FontFamilyLookup = std::function<std::string(const std::string& family)>;

// "" only when no font file is found at all.
std::string findFontFile(const std::string& fontName, const FontFamilyLookup& lookup,
                         const FileUtils* assets = nullptr);

}  // namespace engine::sdl
