#include <emscripten.h>

#include "engine/base/log.h"
#include "host/desktop/desktop_services.h"

namespace host::desktop {

// In the page, sharing offers the picture to the player: the Web Share API
// where the browser has it, else a download of ScreenShot.png (index.js).
void DesktopServices::sharePicture(const std::string& path) {
  const int offered = EM_ASM_INT(
      { return Module['offerPicture'] ? Module['offerPicture'](UTF8ToString($0)) : 0; }, path.c_str());
  engine::log(offered ? "Services stand-in: picture offered to the player"
                      : "Services stand-in: the page cannot offer the picture");
}

}  // namespace host::desktop
