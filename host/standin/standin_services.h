// The stand-in for the Java side's ads and services, for hosts without one.
// Every request logs one line and is shown in the ad overlay (unless ads are
// off); every callback the Java side makes can happen, and reaches the game
// on the main loop's thread:
//   banner        a strip in the room that the scale-up to kBannerRatio leaves
//                 at the bottom; closing it scales the scene back down
//   interstitial  a panel the player can close after kClosableAfter seconds;
//   full-screen   the same, asked for by the game when the second ad service
//                 reports one preloaded (kFullScreenAdAfter seconds after set-up)
//   rewarded      behind the grown-up gate, kVideoSeconds of countdown, then
//                 reward granted (simulate) or failed (fail); with ads off,
//                 granted at once with no gate
//   share         a camera's flash and the picture flying into a corner, then
//                 behind the grown-up gate, handed to the host's sharePicture
// The game's calls and callbacks are the Java side's: a gate that is not
// passed simply leaves the request unanswered, as a player who backs out would.
#pragma once

#include <functional>
#include <string>

#include "game/framework/services_bridge.h"
#include "host/standin/ads_mode.h"

namespace host::standin {

class AdOverlay;

class StandInServices : public game::ServicesBridge {
 public:
  static constexpr float kBannerRatio = 0.9f;
  static constexpr float kClosableAfter = 0.5f;
  static constexpr int kVideoSeconds = 3;
  static constexpr float kFullScreenAdAfter = 60.0f;

  explicit StandInServices(AdsMode mode) : mode_(mode) {}
  ~StandInServices() override;

  void platformSetup() override;
  void showBanner(int position) override;
  void showInterstitial() override;
  void showRewardedVideo() override;
  void showFullScreenAd() override;
  void shareImage(const std::string& path) override;

  // The grown-up gate with the question; onPassed runs once a grown-up has passed it.
  void askGrownUp(const std::string& question, std::function<void()> onPassed);
  // The platform's alert box, drawn over the game.
  void showAlert(const std::string& title, const std::string& message);

  // The overlay on screen now, if any (the built-in player closes its ads).
  AdOverlay* overlay() const;

 protected:
  // What sharing does on this host, once a grown-up has let it.
  virtual void sharePicture(const std::string& path) = 0;

 private:
  // The overlay, made and put over every scene the first time it is needed.
  AdOverlay& shownOverlay();

  AdsMode mode_;
  AdOverlay* overlay_ = nullptr;  // retained; it goes before the engine it was made in
};

}  // namespace host::standin
