// The desktop stand-in for the Java side's ads and services. Every request
// logs one line and is shown in the ad overlay (unless ads are off); every
// callback the Java side makes can happen, and reaches the game on the main
// loop's thread:
//   banner        a strip in the room that the scale-up to kBannerRatio leaves
//                 at the bottom; closing it scales the scene back down
//   interstitial  a panel the player can close after kClosableAfter seconds;
//   full-screen   the same, asked for by the game when the second ad service
//                 reports one preloaded (kFullScreenAdAfter seconds after set-up)
//   rewarded      kVideoSeconds of countdown, then reward granted (simulate) or
//                 failed (fail); with ads off, granted at once
//   share         the picture copied into the pictures folder under a dated name
#pragma once

#include <string>

#include "game/app/services_bridge.h"
#include "host/desktop/desktop_options.h"

namespace desktop {

class AdOverlay;

class DesktopServices : public game::ServicesBridge {
 public:
  static constexpr float kBannerRatio = 0.9f;
  static constexpr float kClosableAfter = 3.0f;
  static constexpr int kVideoSeconds = 3;
  static constexpr float kFullScreenAdAfter = 60.0f;

  DesktopServices(AdsMode mode, std::string picturesFolder);
  ~DesktopServices() override;

  void platformSetup() override;
  void showBanner(int position) override;
  void showInterstitial() override;
  void showRewardedVideo() override;
  void showFullScreenAd() override;
  void shareImage(const std::string& path) override;

  // The overlay on screen now, if any (the built-in player closes its ads).
  AdOverlay* overlay() const;

 private:
  // The overlay, made and put over every scene the first time it is needed.
  AdOverlay& shownOverlay();

  AdsMode mode_;
  std::string picturesFolder_;
  AdOverlay* overlay_ = nullptr;  // retained
};

}  // namespace desktop
