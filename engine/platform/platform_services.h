// What the platform does for the game beyond drawing and sound: the alert
// box and opening a web address. The SDL backend shows a message box and uses
// the system's URL opener; without it the calls are recorded and logged.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;

  virtual void showAlert(const std::string& title, const std::string& message);
  virtual bool openURL(const std::string& url);

  struct Alert {
    std::string title;
    std::string message;
  };
  const std::vector<Alert>& alertsShown() const { return alerts_; }
  const std::vector<std::string>& urlsOpened() const { return urls_; }

 protected:
  std::vector<Alert> alerts_;
  std::vector<std::string> urls_;
};

}  // namespace engine
