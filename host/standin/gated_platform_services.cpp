#include "host/standin/gated_platform_services.h"

#include "host/standin/standin_services.h"

namespace host::standin {

void GatedPlatformServices::showAlert(const std::string& title, const std::string& message) {
  PlatformServices::showAlert(title, message);  // recorded and logged
  services_.showAlert(title, message);
}

bool GatedPlatformServices::openURL(const std::string& url) {
  // The address is captured by copy because the answer comes after this call has returned.
  services_.askGrownUp("Open a page outside the game?", [this, url] {
    urls_.push_back(url);
    inner_.openURL(url);
  });
  // Means only that the request was taken, not that anything opened.
  return true;
}

}  // namespace host::standin
