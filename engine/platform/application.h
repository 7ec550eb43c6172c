// The game's application object: the engine calls it before the GL surface is
// made, when launching has finished, and on background and foreground. The
// host that makes it hands it to its engine (Engine::useApplication).
#pragma once

namespace engine {

class Application {
 public:
  virtual ~Application() = default;

  virtual void initGLContextAttrs() {}
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
