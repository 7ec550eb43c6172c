/*
 * Decides each frame who moves the finger: an open gate comes first, then an ad panel, and only
 * with neither does the player take its step. Taps and the player's strokes share one sink, which
 * remembers whether the finger is down.
 */
#include "host/desktop/desktop_autoplay.h"

#include <cstdio>

#include "engine/scene/director.h"
#include "host/desktop/desktop_services.h"
#include "host/standin/ad_overlay.h"
#include "host/standin/grown_up_gate.h"

namespace host::desktop {

using host::standin::AdOverlay;
using host::standin::GrownUpGate;

DesktopAutoplay::DesktopAutoplay(engine::Director& director, engine::sdl::WindowInput& input,
                                 const DesktopServices& services)
    : director_(director), sink_(input), player_(director, sink_), services_(services) {}

void DesktopAutoplay::beforeFrame() {
  const AdOverlay* overlay = services_.overlay();
  const GrownUpGate* gate = overlay ? overlay->gate() : nullptr;
  if (gate) {
    // A grown-up taps the keys the gate names, one a frame.
    sink_.liftIfDown();
    if (gate->isTakingTouches()) tapAt(gate->keyArea(gate->task().nextDigit()));
    return;
  }
  if (!overlay || !overlay->isPanelShowing()) {
    player_.beforeFrame();
    return;
  }
  // Lifts a finger the player left down; the sink then ignores its moves until the next press.
  sink_.liftIfDown();
  if (overlay->isCountingDown()) return;  // a video is watched to its end
  if (overlay->closeButtonCentre()) tapAt(*overlay->closeButtonArea());
}

void DesktopAutoplay::tapAt(const engine::Rect& area) {
  // The sink takes window coordinates, while the area is in design ones.
  const engine::Vec2 window = director_.designToView({area.midX(), area.midY()});
  sink_.fingerDown(window);
  sink_.fingerUp(window);
}

int DesktopAutoplay::report() const {
  if (player_.state() == host::autoplay::Autoplayer::State::Finished) {
    std::printf("%s\n", player_.summary().c_str());
    std::fflush(stdout);
    return 0;
  }
  // A play that is still going counts as a failure too, reported as "the play".
  std::fprintf(stderr, "autoplay failed: %s did not happen in time\n",
               player_.state() == host::autoplay::Autoplayer::State::Failed ? player_.failedStep().c_str()
                                                                            : "the play");
  return 1;
}

}  // namespace host::desktop
