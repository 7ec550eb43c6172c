// Everything a platform supplies to the engine, handed over once with
// Engine::plugIn. The backend owns its parts and the engine only borrows
// them, so a backend stays alive while it is plugged in. A part the backend
// does not have (null, or an empty log sink) leaves the engine's stand-in:
//
//   view      no view: the default design size, window pixels equal design points
//   device    nothing is drawn (pictures are still decoded)
//   decoder   every picture is the placeholder check
//   encoder   nothing is saved
//   fonts     labels draw nothing and take the size of their box
//   audio     the recording player
//   services  alerts and addresses are recorded and logged
//   logSink   lines go to standard error
#pragma once

#include "engine/base/log.h"

namespace engine {

class AudioEngine;
class Engine;
class FontRasterizer;
class View;
class ImageDecoder;
class ImageEncoder;
class PlatformServices;
class RenderDevice;

class Backend {
 public:
  virtual ~Backend() = default;

  virtual View* view() { return nullptr; }
  virtual RenderDevice* device() { return nullptr; }
  virtual ImageDecoder* decoder() { return nullptr; }
  virtual ImageEncoder* encoder() { return nullptr; }
  virtual FontRasterizer* fonts() { return nullptr; }
  virtual AudioEngine* audio() { return nullptr; }
  virtual PlatformServices* services() { return nullptr; }
  virtual LogSink logSink() { return {}; }

  // Engine::plugIn tells the backend the engine it serves from now on, null
  // once plugged out: the parts that read that engine's files or feed its
  // input and application are handed them here.
  virtual void serve(Engine* /*engine*/) {}
  // Called after each flush of the engine's store that saved (a browser
  // copies the folder on into its own storage).
  virtual void storeFlushed() {}

 protected:
  // Plugs the backend out of the engine it is in, if any: a backend calls it
  // first thing in its destructor, while its parts still exist.
  void leaveEngine();

 private:
  friend class Engine;
  Engine* engine_ = nullptr;
};

}  // namespace engine
