// The desktop program. Until the window backend exists it runs the engine
// headless on an empty scene for the number of frames asked for.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/gl_view.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

int main(int argc, char** argv) {
  int frames = 60;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("usage: pobblewick [--frames N]\n");
      return 0;
    }
  }
  engine::FileUtils::instance().setSearchPaths({POBBLEWICK_ASSET_DIR});
  auto& director = engine::Director::getInstance();
  director.setOpenGLView(engine::GLView::create("Pobblewick", {1024, 768}));
  director.runWithScene(engine::Scene::create());
  for (int i = 0; i < frames; ++i) director.mainLoop(director.getAnimationInterval());
  engine::log("Ran %d frames", frames);
  director.purge();
  return 0;
}
