// The desktop program. Until the game is wired in, it shows the engine's test
// scene: pictures, a label and a particle effect stretched onto the window.
#include <cstdio>

#include "engine/scene/director.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/desktop_options.h"
#include "host/desktop/test_scene.h"

int main(int argc, char** argv) {
  const desktop::DesktopOptions options = desktop::parseDesktopOptions(argc, argv);
  if (options.help || !options.error.empty()) {
    if (!options.error.empty()) std::fprintf(stderr, "pobblewick: %s\n", options.error.c_str());
    std::fputs(desktop::desktopUsage("pobblewick").c_str(), options.help ? stdout : stderr);
    return options.help ? 0 : 2;
  }
  desktop::DesktopHost host(options);
  if (!host.ok()) return 1;
  engine::Director::getInstance().runWithScene(desktop::createTestScene());
  return host.run();
}
