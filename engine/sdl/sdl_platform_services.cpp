/*
 * Adds SDL's message box and URL opener to the base class's handling, which runs first in both
 * methods; without a window nothing more happens.
 */
#include "engine/sdl/sdl_platform_services.h"

#include <SDL.h>

#include "engine/base/log.h"

namespace engine::sdl {

void SdlPlatformServices::showAlert(const std::string& title, const std::string& message) {
  PlatformServices::showAlert(title, message);
  if (!window_) return;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), window_) != 0)
    log("Cannot show the alert: %s", SDL_GetError());
}

bool SdlPlatformServices::openURL(const std::string& url) {
  PlatformServices::openURL(url);
  // Without a window this counts as success, though no browser is asked.
  if (!window_) return true;
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  log("Cannot open %s: %s", url.c_str(), SDL_GetError());
  return false;
}

}  // namespace engine::sdl
