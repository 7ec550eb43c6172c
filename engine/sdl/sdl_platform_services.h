// The alert box as an SDL message box and web addresses opened with
// SDL_OpenURL (the system's opener, never a shell). Headless, both are only
// recorded and logged.
#pragma once

#include "engine/platform/platform_services.h"

struct SDL_Window;

namespace engine::sdl {

class SdlPlatformServices : public PlatformServices {
 public:
  // No window: headless.
  explicit SdlPlatformServices(SDL_Window* window) : window_(window) {}

  void showAlert(const std::string& title, const std::string& message) override;
  bool openURL(const std::string& url) override;

 private:
  SDL_Window* window_;
};

}  // namespace engine::sdl
