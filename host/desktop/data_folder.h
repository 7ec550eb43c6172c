// The folder the store and screenshots go to: the one asked for with
// --data-dir, else the system's per-user folder, else the working directory.
// One log line names the folder and why it was chosen.
#pragma once

#include <string>

namespace host::desktop {

// `perUser` is the system's per-user folder ("" when it gave none, as without
// HOME); `why` says why it gave none. Ends with the folder's path.
std::string chooseDataFolder(const std::string& asked, const std::string& perUser, const std::string& why);

}  // namespace host::desktop
