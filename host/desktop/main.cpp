// The desktop program: the game in a window (or headless), with a stand-in
// for the Java side's ads and services. See --help.
#include <cstdio>

#include "engine/platform/large_blocks.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/desktop_options.h"
#include "host/desktop/stop_signals.h"

int main(int argc, char** argv) {
  engine::returnLargeBlocksWhenFreed();
  engine::shareOneAllocatorArena();
  const host::desktop::DesktopOptions options = host::desktop::parseDesktopOptions(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "pobblewick: %s\n", options.error.c_str());
    std::fputs(host::desktop::desktopUsage("pobblewick").c_str(), stderr);
    return 2;
  }
  if (options.help) {
    std::fputs(host::desktop::desktopUsage("pobblewick").c_str(), stdout);
    return 0;
  }
  host::desktop::catchStopSignals();
  host::desktop::DesktopHost host(options);
  if (!host.ok()) {
    if (!options.headless)
      std::fputs("pobblewick: no window could be opened; --headless runs the game without a display\n",
                 stderr);
    return 1;
  }
  return host.run();
}
