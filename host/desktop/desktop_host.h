// The desktop program's frame loop: owns the SDL backend, points the engine at
// the assets and the writable directory, and runs Director::mainLoop with the
// measured frame time (exact steps when headless) until the window closes,
// the director ends, or the frame count is reached.
#pragma once

#include <memory>

#include "engine/sdl/frame_clock.h"
#include "engine/sdl/sdl_backend.h"
#include "host/desktop/desktop_options.h"

namespace desktop {

class DesktopHost {
 public:
  explicit DesktopHost(const DesktopOptions& options);
  ~DesktopHost();

  // The window (or headless surface) and its renderer exist.
  bool ok() const { return backend_->ok(); }
  engine::sdl::SdlBackend& backend() { return *backend_; }

  // Runs the loop on the running scene; the program's exit code.
  int run();

 private:
  bool saveScreenshot();

  DesktopOptions options_;
  std::unique_ptr<engine::sdl::SdlBackend> backend_;
  engine::sdl::FrameClock clock_;
};

}  // namespace desktop
