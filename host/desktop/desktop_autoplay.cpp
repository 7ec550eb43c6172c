#include "host/desktop/desktop_autoplay.h"

#include <cstdio>

#include "engine/scene/director.h"
#include "host/desktop/ad_overlay.h"
#include "host/desktop/desktop_services.h"

namespace desktop {

DesktopAutoplay::DesktopAutoplay(engine::sdl::WindowInput& input, const DesktopServices& services)
    : sink_(input), player_(sink_), services_(services) {}

void DesktopAutoplay::beforeFrame() {
  const AdOverlay* overlay = services_.overlay();
  if (!overlay || !overlay->isPanelShowing()) {
    player_.beforeFrame();
    return;
  }
  sink_.liftIfDown();
  if (const auto close = overlay->closeButtonCentre()) {
    const engine::Vec2 window = engine::Director::getInstance().convertToUI(*close);
    sink_.fingerDown(window);
    sink_.fingerUp(window);
  }
}

int DesktopAutoplay::report() const {
  if (player_.state() == host::autoplay::Autoplayer::State::Finished) {
    std::printf("%s\n", player_.summary().c_str());
    std::fflush(stdout);
    return 0;
  }
  std::fprintf(stderr, "autoplay failed: %s did not happen in time\n",
               player_.state() == host::autoplay::Autoplayer::State::Failed ? player_.failedStep().c_str()
                                                                            : "the play");
  return 1;
}

}  // namespace desktop
