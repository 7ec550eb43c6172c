// The desktop program's command line.
#pragma once

#include <string>

#include "host/standin/ads_mode.h"

namespace host::desktop {

using host::standin::AdsMode;

struct DesktopOptions {
  int width = 0;  // window pixels; 0: the design size
  int height = 0;
  bool portrait = false;  // design 768 x 1024 instead of 1024 x 768
  bool headless = false;  // no window: the software renderer on a surface
  // Frames drawn by SDL's renderer (GL where there is one; headless, SDL's
  // software renderer) instead of the engine's own software device.
  bool sdlRenderer = false;
  bool stats = false;           // frames per second and draw calls in the corner
  std::string dataDir;          // writable directory; "" for the system's per-user one
  int frames = -1;              // stop after this many frames; -1 runs until closed
  std::string screenshot;       // PNG of the last frame
  AdsMode ads = AdsMode::None;  // kid-safe: no ad panels, videos granted at once
  bool autoplay = false;        // the built-in player plays the whole game
  double speed = 1.0;           // game seconds per real second; 0: as fast as it computes (headless)
  int stepsPerFrame = 1;        // with speed 0: exact 1/60 s steps per drawn frame
  bool frameStats = false;      // time every frame and print a summary at exit
  bool testScene = false;       // the engine's test scene instead of the game
  bool help = false;
  std::string error;  // set when the command line is wrong

  int designWidth() const { return portrait ? 768 : 1024; }
  int designHeight() const { return portrait ? 1024 : 768; }
  int windowWidth() const { return width > 0 ? width : designWidth(); }
  int windowHeight() const { return height > 0 ? height : designHeight(); }
};

// pacedByHost: something outside paces the frames (a browser), so --speed 0
// works in a window too.
DesktopOptions parseDesktopOptions(int argc, const char* const* argv, bool pacedByHost = false);
std::string desktopUsage(const std::string& program);

}  // namespace host::desktop
