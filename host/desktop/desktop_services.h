// The services stand-in on the desktop: sharing copies the picture into the
// pictures folder under a dated name.
#pragma once

#include <string>

#include "host/standin/standin_services.h"

namespace host::desktop {

class DesktopServices : public host::standin::StandInServices {
 public:
  DesktopServices(host::standin::AdsMode mode, std::string picturesFolder)
      : StandInServices(mode), picturesFolder_(std::move(picturesFolder)) {}

 protected:
  void sharePicture(const std::string& path) override;

 private:
  std::string picturesFolder_;
};

}  // namespace host::desktop
