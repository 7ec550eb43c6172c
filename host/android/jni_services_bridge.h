// The game's requests to the Java side, as calls of static methods of
// com.pobblewick.game.ServicesBridge. Each returns at once; answers come back
// through the exported entry points.
#pragma once

#include "game/framework/services_bridge.h"

namespace host::android {

class JniServicesBridge : public game::ServicesBridge {
 public:
  void platformSetup() override;
  void showBanner(int position) override;
  void showInterstitial() override;
  void showRewardedVideo() override;
  void showFullScreenAd() override;
  void shareImage(const std::string& path) override;
};

}  // namespace host::android
