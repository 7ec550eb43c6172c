// The view as a resizable SDL window titled with the view's name. The GL
// context attributes the game asked for are applied before the window is made.
#pragma once

#include "engine/platform/view.h"

struct SDL_Window;

namespace engine::sdl {

class SdlView : public View {
 public:
  // Null (with a log line) when no window can be made. Without GL the window
  // is for frames drawn in memory, and no GL driver is loaded.
  static RefPtr<SdlView> create(const std::string& name, Size frameSize, bool withGL = true,
                                const GLContextAttrs& attrs = {});

  SDL_Window* window() const { return window_; }

 protected:
  SdlView(const std::string& name, Size frameSize, SDL_Window* window)
      : View(name, frameSize), window_(window) {}
  ~SdlView() override;

 private:
  SDL_Window* window_;
};

}  // namespace engine::sdl
