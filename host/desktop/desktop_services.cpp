/*
 * Copies a shared picture into the pictures folder under a name made from the current time, and
 * logs the new path or the reason nothing was copied.
 */
#include "host/desktop/desktop_services.h"

#include <ctime>

#include "engine/base/log.h"
#include "host/desktop/pictures_folder.h"

namespace host::desktop {

void DesktopServices::sharePicture(const std::string& path) {
  if (picturesFolder_.empty()) {
    engine::log("Services stand-in: no pictures folder, nothing shared");
    return;
  }
  std::string error;
  const std::string copy = copyPictureInto(path, picturesFolder_, std::time(nullptr), error);
  // An empty path signals failure, and only then is error meaningful.
  if (copy.empty())
    engine::log("Services stand-in: %s", error.c_str());
  else
    engine::log("Services stand-in: picture saved as %s", copy.c_str());
}

}  // namespace host::desktop
