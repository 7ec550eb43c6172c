// --autoplay on the desktop: the built-in player with its fingers on the
// window input, and a child's patience for ads: while an ad panel shows, the
// player waits, and taps an ad's close button as soon as it comes up (a video
// it watches to the end); a grown-up gate it answers.
#pragma once

#include "host/autoplay/autoplayer.h"
#include "host/desktop/autoplay_input.h"

namespace host::desktop {

class DesktopServices;

class DesktopAutoplay {
 public:
  DesktopAutoplay(engine::Director& director, engine::sdl::WindowInput& input,
                  const DesktopServices& services);

  // Once a frame, before the engine's frame.
  void beforeFrame();
  const host::autoplay::Autoplayer& player() const { return player_; }
  bool done() const { return player_.state() != host::autoplay::Autoplayer::State::Playing; }
  // Prints the summary line (stdout) or the failed step (stderr); the exit code.
  int report() const;

 private:
  // A tap in the middle of that area of the design.
  void tapAt(const engine::Rect& area);

  engine::Director& director_;
  WindowInputSink sink_;
  host::autoplay::Autoplayer player_;
  const DesktopServices& services_;
};

}  // namespace host::desktop
