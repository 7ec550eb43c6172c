#include "engine/platform/platform_services.h"

#include "engine/base/log.h"

namespace engine {
namespace {
std::unique_ptr<PlatformServices>& current() {
  static std::unique_ptr<PlatformServices> services = std::make_unique<PlatformServices>();
  return services;
}
}  // namespace

PlatformServices& PlatformServices::instance() {
  return *current();
}

void PlatformServices::install(std::unique_ptr<PlatformServices> services) {
  current() = services ? std::move(services) : std::make_unique<PlatformServices>();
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
