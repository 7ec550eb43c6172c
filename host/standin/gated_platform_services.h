// The platform's services with the grown-up gate before a web address opens
// (the store page): the game's call returns at once as before, and the
// address opens only once a grown-up has passed the gate. Alerts are drawn in
// the game by the stand-in, over the game, never in a window of the system's.
#pragma once

#include "engine/platform/platform_services.h"

namespace host::standin {

class StandInServices;

class GatedPlatformServices : public engine::PlatformServices {
 public:
  // Both borrowed: inner opens the address once the gate is passed.
  GatedPlatformServices(engine::PlatformServices& inner, StandInServices& services)
      : inner_(inner), services_(services) {}

  void showAlert(const std::string& title, const std::string& message) override;
  bool openURL(const std::string& url) override;

 private:
  engine::PlatformServices& inner_;
  StandInServices& services_;
};

}  // namespace host::standin
