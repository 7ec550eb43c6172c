/*
 * Finds the folder for shared pictures and copies a picture there under a dated name. The
 * environment is passed in as a function, so the lookup reads no global state of its own. Failures
 * come back as an empty string, and the copy also fills in a reason.
 */
#include "host/desktop/pictures_folder.h"

#include <filesystem>
#include <fstream>

#include "engine/platform/file_utils.h"
#include "engine/platform/whole_file.h"

namespace host::desktop {
namespace {

namespace fs = std::filesystem;

// Far above any screenshot the game takes (8192 x 8192 pixels uncompressed).
constexpr size_t kMostPictureBytes = size_t(256) << 20;

// Turns an unset variable into "", so callers treat unset and empty alike.
std::string variable(const Environment& environment, const char* name) {
  const char* value = environment(name);
  return value ? value : "";
}

// The value of XDG_PICTURES_DIR="..." in a user-dirs.dirs file, $HOME expanded.
std::string fromUserDirsFile(const fs::path& file, const std::string& home) {
  // A missing file needs no check: the stream fails, the loop never runs and the result is "".
  std::ifstream in(file);
  const std::string key = "XDG_PICTURES_DIR=";
  for (std::string line; std::getline(in, line);) {
    // The key must start the line, which also passes over lines commented out with #.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // 5 is the length of "$HOME": with home /home/me, "$HOME/Bilder" becomes /home/me/Bilder.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // Only an absolute folder counts; a relative one would land in the working directory.
    if (!value.empty() && value.front() == '/') return value;
  }
  return "";
}

}  // namespace

// The variable wins over the user-dirs.dirs file, and that over Pictures in the home folder. The
// result is "" only when both XDG_PICTURES_DIR and HOME are unset or empty.
std::string picturesDirectory(const Environment& environment) {
  const std::string set = variable(environment, "XDG_PICTURES_DIR");
  if (!set.empty()) return set;
  const std::string home = variable(environment, "HOME");
  if (home.empty()) return "";
  std::string config = variable(environment, "XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  const std::string named = fromUserDirsFile(fs::path(config) / "user-dirs.dirs", home);
  return named.empty() ? home + "/Pictures" : named;
}

std::string sharedPicturesFolder(const std::string& askedDataDir, const Environment& environment) {
  return askedDataDir.empty() ? picturesDirectory(environment) : askedDataDir;
}

// Uses local time, with the largest unit first so that names sort by date. It is only exact to the
// second, so two pictures can get the same name; copyPictureInto deals with that.
std::string datedPictureName(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char name[64];
  std::strftime(name, sizeof name, "Pobblewick %Y-%m-%d %H-%M-%S.png", &local);
  return name;
}

std::string copyPictureInto(const std::string& picture, const std::string& folder, std::time_t when,
                            std::string& error) {
  std::error_code ec;
  // A folder that already exists is not an error here.
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot make " + folder + ": " + ec.message();
    return "";
  }
  const std::string name = datedPictureName(when);
  const std::string stem = name.substr(0, name.size() - 4);
  fs::path target = fs::path(folder) / name;
  // Tries "name.png", then "name (2).png", "name (3).png" and so on until one is free. With ec
  // passed, a failed check returns false and ends the loop instead of throwing.
  for (int n = 2; fs::exists(target, ec); ++n)
    target = fs::path(folder) / (stem + " (" + std::to_string(n) + ").png");
  std::string bytes;
  // The whole picture is read before anything is written, so an unreadable or empty source leaves
  // no file in the folder.
  if (!engine::FileUtils::readFile(picture, bytes, kMostPictureBytes) || bytes.empty()) {
    error = "cannot copy " + picture + ": it cannot be read, is empty or is over 256 MB";
    return "";
  }
  std::string why;
  if (!engine::writeWholeFile(target.string(), bytes.data(), bytes.size(), engine::ExistingFile::Keep, why)) {
    error = "cannot copy " + picture + " to " + target.string() + ": " + why;
    return "";
  }
  return target.string();
}

}  // namespace host::desktop
