#include "host/desktop/desktop_options.h"

#include <cstdlib>
#include <cstring>

namespace desktop {
namespace {

constexpr int kHeadlessFrames = 600;

bool readInt(const char* text, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!text[0] || *end || v <= 0 || v > 16384 * 16384) return false;
  value = int(v);
  return true;
}

}  // namespace

DesktopOptions parseDesktopOptions(int argc, const char* const* argv) {
  DesktopOptions o;
  for (int i = 1; i < argc && o.error.empty(); ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    auto number = [&](int& target) {
      if (!hasValue || !readInt(argv[++i], target)) o.error = arg + " needs a positive number";
    };
    auto text = [&](std::string& target) {
      if (hasValue) target = argv[++i];
      else o.error = arg + " needs a value";
    };
    if (arg == "--help" || arg == "-h") o.help = true;
    else if (arg == "--width") number(o.width);
    else if (arg == "--height") number(o.height);
    else if (arg == "--frames") number(o.frames);
    else if (arg == "--portrait") o.portrait = true;
    else if (arg == "--headless") o.headless = true;
    else if (arg == "--stats") o.stats = true;
    else if (arg == "--data-dir") text(o.dataDir);
    else if (arg == "--screenshot") text(o.screenshot);
    else o.error = "unknown option " + arg;
  }
  if (o.headless && o.frames < 0) o.frames = kHeadlessFrames;
  if (o.error.empty() && !o.screenshot.empty() && o.frames < 0) o.error = "--screenshot needs --frames";
  return o;
}

std::string desktopUsage(const std::string& program) {
  return "usage: " + program + " [options]\n"
         "  --width W --height H  window size in pixels (default: the design size); any size,\n"
         "                        the picture is stretched exactly onto it\n"
         "  --portrait            design area 768 x 1024 instead of 1024 x 768\n"
         "  --headless            no window and no display: draw off screen with the software\n"
         "                        renderer (600 frames unless --frames says otherwise)\n"
         "  --data-dir DIR        writable directory for the store and screenshots\n"
         "                        (default: the system's per-user directory for Pobblewick)\n"
         "  --frames N            run N frames, then exit\n"
         "  --screenshot FILE     save the last of the --frames as PNG\n"
         "  --stats               show frames per second and draw calls in the corner\n"
         "  --help                this text\n"
         "Mouse buttons and touch-screen fingers are touches; Escape is the back key.\n";
}

}  // namespace desktop
