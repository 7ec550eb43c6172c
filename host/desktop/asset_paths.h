// Where the program finds its assets: beside an installed program
// (<prefix>/games/pobblewick finds <prefix>/share/games/pobblewick/assets), else
// the source tree it was built from.
#pragma once

#include <string>
#include <vector>

namespace host::desktop {

// The folders that exist, the installed one first.
std::vector<std::string> assetSearchPaths(const std::string& programPath, const std::string& buildTimeDir);

// This process's program file, from /proc/self/exe ("" when unknown).
std::string programPath();

}  // namespace host::desktop
