// The engine made real on SDL: a window (or, headless, the engine's own
// software device drawing into memory with no display at all), the drawing device, pictures, text,
// sound and platform services. The host plugs it into its engine; it plugs
// itself out again when it goes. It also drives the parts of a frame that belong
// to the window: events, clearing, presenting, reading the picture back.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/platform/backend.h"
#include "engine/platform/view.h"
#include "engine/render/image.h"
#include "engine/sdl/font_lookup.h"
#include "engine/sdl/sdl_audio_engine.h"

namespace engine::sdl {

class WindowInput;

struct BackendOptions {
  std::string title = "Pobblewick";
  Size frameSize{1024, 768};   // window (or surface) pixels
  Size designSize{1024, 768};  // stretched exactly onto the frame
  bool headless = false;
  // Headless frames are drawn by the engine's own software device; this draws
  // them with SDL's software renderer instead (to compare the two).
  bool sdlSoftwareRenderer = false;
  // A window's frames are drawn by the engine's software device too and copied
  // onto the window's surface; false: SDL's renderer draws them (GL where it can).
  bool softwareWindow = false;
  // What a GL window's context is asked for (the game's application sets them on its engine).
  GLContextAttrs contextAttrs;
  bool audio = true;
  Color4B background{0, 0, 0, 255};
  // The host's own alert box and address opener, borrowed for the backend's
  // life; null: SDL's message box and URL opener.
  PlatformServices* services = nullptr;
  // Where the engine's log lines go while the backend lives; empty: standard error.
  LogSink logSink;
  // Where font families are found; empty: the platform's usual font files.
  FontFamilyLookup fontFamilies;
};

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(const BackendOptions& options);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Something to draw on exists (a window or the headless surface).
  bool ok() const;
  bool isHeadless() const;
  // The renderer waits for the display's refresh when presenting.
  bool hasVsync() const;
  // The renderer in use ("software", "opengl", ...).
  std::string rendererName() const;

  View* view() override;
  // Null when ok() is false.
  RenderDevice* device() override;
  ImageDecoder* decoder() override;
  ImageEncoder* encoder() override;
  FontRasterizer* fonts() override;
  // Null when the options asked for no sound.
  SdlAudioEngine* audio() override;
  PlatformServices* services() override;
  LogSink logSink() override;
  // Sounds and font files are read through the engine's files, and the
  // window's input goes to its touches and application.
  void serve(Engine* engine) override;
  // In a browser the store's folder is copied into the browser's storage.
  void storeFlushed() override;
  WindowInput& input();

  // Handles the window's events; false once the window was asked to close.
  bool pollEvents();
  // Clears the screen and the draw-call count.
  void beginFrame();
  // The frame as drawn so far (before present).
  std::optional<Image> readFrame();
  // Shows the frame (headless: nothing to show).
  void present();

  // SDL's per-user writable directory for the program, ending in '/'; "" when there is none.
  static std::string preferencePath(const std::string& organisation, const std::string& application);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace engine::sdl
