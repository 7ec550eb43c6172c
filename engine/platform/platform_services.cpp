#include "engine/platform/platform_services.h"

#include "engine/base/log.h"

namespace engine {
namespace {
std::unique_ptr<PlatformServices>& recorder() {
  static std::unique_ptr<PlatformServices> services = std::make_unique<PlatformServices>();
  return services;
}
PlatformServices*& current() {
  static PlatformServices* services = recorder().get();
  return services;
}
}  // namespace

PlatformServices& PlatformServices::instance() {
  return *current();
}

void PlatformServices::install(PlatformServices* services) {
  if (!services) {
    recorder() = std::make_unique<PlatformServices>();
    services = recorder().get();
  }
  current() = services;
}

void PlatformServices::showAlert(const std::string& title, const std::string& message) {
  alerts_.push_back({title, message});
  log("Alert \"%s\": %s", title.c_str(), message.c_str());
}

bool PlatformServices::openURL(const std::string& url) {
  urls_.push_back(url);
  log("Open URL: %s", url.c_str());
  return true;
}

}  // namespace engine
