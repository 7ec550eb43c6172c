// The alert box and opening a web address, handed to the Java side's bridge
// class (showAlert, openUrl). The engine's own record and log line are kept.
#pragma once

#include "engine/platform/platform_services.h"

namespace host::android {

class JniPlatformServices : public engine::PlatformServices {
 public:
  void showAlert(const std::string& title, const std::string& message) override;
  // True once the request is handed over: the Java side opens it, or says why not.
  bool openURL(const std::string& url) override;
};

}  // namespace host::android
