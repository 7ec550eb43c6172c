/*
 * Asks fontconfig for the best match to a family and returns its file only if that face really
 * carries the family's name; otherwise the answer is an empty string.
 */
#include "host/desktop/family_fonts.h"

#include <fontconfig/fontconfig.h>

namespace host::desktop {
namespace {

// fontconfig always answers with some face; only one of the asked family counts.
bool isOfFamily(FcPattern* match, const std::string& family) {
  FcChar8* name = nullptr;
  // A face can list several family names, so each is compared, ignoring case, until the index runs
  // out.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
  return false;
}

}  // namespace

std::string familyFontFile(const std::string& family, const engine::FileUtils& /*assets*/) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return {};
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // FcFontMatch expects both substitutions to have been applied to the pattern first.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match && isOfFamily(match, family) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char*>(path);
  // path points into match, so it had to be copied into file before this.
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

void loadFontConfiguration() {
  FcInit();
}

}  // namespace host::desktop
