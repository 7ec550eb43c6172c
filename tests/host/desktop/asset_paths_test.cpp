// An installed program finds the assets installed with it, before the source
// tree it was built from.
#include "host/desktop/asset_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace host::desktop {
namespace {

namespace fs = std::filesystem;

TEST(AssetPaths, AProgramInstalledAsAGameFindsItsDataFirst) {
  const fs::path root = fs::temp_directory_path() / ("pobblewick-prefix-" + std::to_string(::getpid()));
  const fs::path installed = root / "usr/share/games/pobblewick/assets";
  const fs::path built = root / "source/assets";
  fs::create_directories(installed);
  fs::create_directories(root / "usr/games");
  fs::create_directories(built);
  const std::string program = (root / "usr/games/pobblewick").string();
  EXPECT_EQ(assetSearchPaths(program, built.string()),
            (std::vector<std::string>{installed.string(), built.string()}));
  fs::remove_all(installed);
  EXPECT_EQ(assetSearchPaths(program, built.string()), std::vector<std::string>{built.string()});
  fs::remove_all(root);
}

}  // namespace
}  // namespace host::desktop
