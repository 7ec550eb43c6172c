#include "host/desktop/desktop_services.h"

#include <ctime>

#include "engine/base/log.h"
#include "engine/scene/after.h"
#include "engine/scene/director.h"
#include "game/app/java_callbacks.h"
#include "host/desktop/ad_overlay.h"
#include "host/desktop/pictures_folder.h"

namespace desktop {
namespace {

const char* modeName(AdsMode mode) {
  switch (mode) {
    case AdsMode::Simulate:
      return "simulate";
    case AdsMode::Fail:
      return "fail";
    case AdsMode::None:
      return "none";
  }
  return "?";
}

// The Java side answers later, never inside the request: at the next frame.
void answerLater(std::function<void()> callback) {
  engine::Director::getInstance().getScheduler().performInMainThread(std::move(callback));
}

}  // namespace

DesktopServices::DesktopServices(AdsMode mode, std::string picturesFolder)
    : mode_(mode), picturesFolder_(std::move(picturesFolder)) {}

DesktopServices::~DesktopServices() {
  if (overlay_) overlay_->release();
}

AdOverlay* DesktopServices::overlay() const {
  return overlay_ && engine::Director::getInstance().getNotificationNode() == overlay_ ? overlay_ : nullptr;
}

AdOverlay& DesktopServices::shownOverlay() {
  if (AdOverlay* shown = overlay()) return *shown;
  // Never made, or the engine was reset and dropped it.
  if (overlay_) overlay_->release();
  overlay_ = AdOverlay::create();
  overlay_->retain();
  engine::Director::getInstance().setNotificationNode(overlay_);
  return *overlay_;
}

void DesktopServices::platformSetup() {
  engine::log("Services stand-in: set-up, ads %s", modeName(mode_));
  if (mode_ == AdsMode::None) return;
  engine::after(&shownOverlay(), kFullScreenAdAfter, [] {
    engine::log("Services stand-in: full-screen ad preloaded");
    game::onFullScreenAdPreloaded();
  });
}

void DesktopServices::showBanner(int position) {
  engine::log("Services stand-in: banner at position %d", position);
  if (mode_ == AdsMode::None) return;
  shownOverlay().showBanner(1.0f - kBannerRatio, [] { game::onAdViewScaleDown(); });
  answerLater([] { game::onAdViewScaleUp(kBannerRatio); });
}

void DesktopServices::showInterstitial() {
  engine::log("Services stand-in: interstitial");
  if (mode_ == AdsMode::None) return;
  shownOverlay().showClosablePanel("Interstitial ad", kClosableAfter, {});
}

void DesktopServices::showFullScreenAd() {
  engine::log("Services stand-in: full-screen ad");
  if (mode_ == AdsMode::None) return;
  shownOverlay().showClosablePanel("Full-screen ad", kClosableAfter,
                                   [] { game::onFullScreenServiceVideoViewed(); });
}

void DesktopServices::showRewardedVideo() {
  engine::log("Services stand-in: rewarded video (%s)", modeName(mode_));
  if (mode_ == AdsMode::None) {
    answerLater(game::onRewardedVideoGranted);
    return;
  }
  const bool watched = mode_ == AdsMode::Simulate;
  shownOverlay().showCountdownPanel("Rewarded video", kVideoSeconds, [watched] {
    engine::log("Services stand-in: rewarded video %s", watched ? "watched" : "failed");
    // At the next frame, once the panel is off the screen (the alert box waits for the player).
    answerLater(watched ? game::onRewardedVideoGranted : game::onRewardedVideoFailed);
  });
}

void DesktopServices::shareImage(const std::string& path) {
  engine::log("Services stand-in: share %s", path.c_str());
  if (picturesFolder_.empty()) {
    engine::log("Services stand-in: no pictures folder, nothing shared");
    return;
  }
  std::string error;
  const std::string copy = copyPictureInto(path, picturesFolder_, std::time(nullptr), error);
  if (copy.empty())
    engine::log("Services stand-in: %s", error.c_str());
  else
    engine::log("Services stand-in: picture saved as %s", copy.c_str());
}

}  // namespace desktop
