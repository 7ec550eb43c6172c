// Labels on the desktop: a family the machine has is its own file; a family it
// lacks is the rounded face the package depends on (the one the web page
// bundles), not whatever sans fontconfig would put in its place.
#include "host/desktop/family_fonts.h"

#include <gtest/gtest.h>

#include "engine/platform/file_utils.h"
#include "engine/sdl/font_lookup.h"

namespace host::desktop {
namespace {

constexpr const char* kRoundedFace = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

const engine::FileUtils noAssets;

std::string installedFace(const std::string& family) {
  return familyFontFile(family, noAssets);
}

TEST(FamilyFonts, AnInstalledFamilyIsItsOwnFileWhateverItsCase) {
  for (const char* family : {"DejaVu Sans", "dejavu sans"})
    EXPECT_NE(installedFace(family).find("DejaVuSans"), std::string::npos) << family;
}

TEST(FamilyFonts, AMissingFamilyFallsBackToTheRoundedFace) {
  for (const char* family : {"Arial Rounded MT Bold", "No Such Family Anywhere"}) {
    EXPECT_EQ(installedFace(family), "") << family;
    EXPECT_EQ(engine::sdl::findFontFile(family, installedFace), kRoundedFace) << family;
  }
}

}  // namespace
}  // namespace host::desktop
