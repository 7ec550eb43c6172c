/*
 * Lists the asset folders that exist, looking first beside the program and then at the build-time
 * path; the list can be empty.
 */
#include "host/desktop/asset_paths.h"

#include <filesystem>

namespace host::desktop {

namespace fs = std::filesystem;

std::vector<std::string> assetSearchPaths(const std::string& program, const std::string& buildTimeDir) {
  std::vector<std::string> paths;
  std::error_code ec;
  if (!program.empty()) {
    const fs::path installed = fs::path(program).parent_path() / POBBLEWICK_INSTALLED_ASSETS;
    if (fs::is_directory(installed, ec)) paths.push_back(fs::weakly_canonical(installed, ec).string());
  }
  // With the error_code form, a failed check skips the folder instead of throwing.
  if (fs::is_directory(buildTimeDir, ec)) paths.push_back(buildTimeDir);
  return paths;
}

std::string programPath() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? "" : exe.string();
}

}  // namespace host::desktop
