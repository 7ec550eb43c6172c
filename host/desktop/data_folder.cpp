/*
 * Picks the folder, tries to create it, and falls back to the working directory when there is no
 * name or creation fails; each outcome is logged once, with its reason.
 */
#include "host/desktop/data_folder.h"

#include <filesystem>
#include <system_error>

#include "engine/base/log.h"

namespace host::desktop {
namespace {

std::string workingDirectory() {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  // The slash lets a file name be appended directly; an unreadable working directory becomes "./".
  return ec ? std::string("./") : here.string() + "/";
}

}  // namespace

std::string chooseDataFolder(const std::string& asked, const std::string& perUser,
                             const Environment& environment) {
  const std::string folder = asked.empty() ? perUser : asked;
  const char* from = asked.empty() ? "the per-user data folder" : "from --data-dir";
  if (folder.empty()) {
    // Either variable being set is enough to put the blame on the system instead.
    const bool homeless = !environment("HOME") && !environment("XDG_DATA_HOME");
    const std::string why = homeless ? "HOME is not set" : "the system could not make one";
    const std::string here = workingDirectory();
    engine::log("No per-user data folder (%s): the store and screenshots go to the working directory %s",
                why.c_str(), here.c_str());
    return here;
  }
  std::error_code ec;
  // A folder that already exists is no error, so ec is set only on a real failure.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    const std::string here = workingDirectory();
    engine::log(
        "Cannot make the data folder %s (%s): %s; the store and screenshots go to the working directory %s",
        folder.c_str(), from, ec.message().c_str(), here.c_str());
    return here;
  }
  engine::log("Data folder %s (%s)", folder.c_str(), from);
  return folder;
}

}  // namespace host::desktop
