// Font families through fontconfig: its best match, which is the system's
// fallback (some sans) when the family is not installed.
#pragma once

#include <string>

namespace host::desktop {

// "" when fontconfig has no match at all.
std::string fontconfigFamilyFile(const std::string& family);

}  // namespace host::desktop
