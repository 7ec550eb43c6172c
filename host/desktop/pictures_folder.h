// Where shared pictures go on the desktop: the user's pictures folder as the
// XDG user directories name it, and a dated file name in it.
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace host::desktop {

using Environment = std::function<const char*(const char* name)>;

// $XDG_PICTURES_DIR, else XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs
// (~/.config when unset) with $HOME expanded, else ~/Pictures; "" without a home.
std::string picturesDirectory(const Environment& environment);

// Where shared pictures go: the data folder asked for with --data-dir, when
// one is (a play kept in one folder leaves nothing outside it), else the
// pictures directory.
std::string sharedPicturesFolder(const std::string& askedDataDir, const Environment& environment);

// "Pobblewick 2024-05-01 12-30-05.png" for that local time.
std::string datedPictureName(std::time_t when);

// Copies the picture into the folder (made if missing) under the dated name,
// with " (2)", " (3)"... when that name is taken. The new path, or "" (and why).
std::string copyPictureInto(const std::string& picture, const std::string& folder, std::time_t when,
                            std::string& error);

}  // namespace host::desktop
