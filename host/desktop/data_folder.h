// The folder the store and screenshots go to: the one asked for with
// --data-dir, else the system's per-user folder, else the working directory.
// One log line names the folder and why it was chosen.
#pragma once

#include <string>

#include "host/desktop/pictures_folder.h"

namespace host::desktop {

// `perUser` is the system's per-user folder, "" when it gave none (it gives
// none without HOME and XDG_DATA_HOME, or when it cannot make the folder).
// Returns the folder chosen.
std::string chooseDataFolder(const std::string& asked, const std::string& perUser,
                             const Environment& environment);

}  // namespace host::desktop
