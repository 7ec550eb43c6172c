/*
 * Records each alert and address in call order and logs it; openURL answers true for every
 * address.
 */
#include "engine/platform/platform_services.h"

#include "engine/base/log.h"

namespace engine {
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
