#include "host/standin/standin_services.h"

#include "engine/actions/after.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "game/app/java_callbacks.h"
#include "game/framework/game_hosting.h"
#include "host/standin/ad_overlay.h"

namespace host::standin {
namespace {

// The Java side answers later, never inside the request: at the next frame.
void answerLater(std::function<void()> callback) {
  game::gameEngine().director().getScheduler().performInMainThread(std::move(callback));
}

}  // namespace

const char* adsModeName(AdsMode mode) {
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

StandInServices::~StandInServices() {
  // Its gate and panels answer through this object: they go with it.
  if (overlay()) overlay_->engine().director().setNotificationNode(nullptr);
  if (overlay_) overlay_->release();
}

AdOverlay* StandInServices::overlay() const {
  return overlay_ && overlay_->engine().director().getNotificationNode() == overlay_ ? overlay_ : nullptr;
}

AdOverlay& StandInServices::shownOverlay() {
  if (AdOverlay* shown = overlay()) return *shown;
  // Never made, or the engine was reset and dropped it.
  if (overlay_) overlay_->release();
  overlay_ = AdOverlay::create(game::gameEngine());
  overlay_->retain();
  overlay_->engine().director().setNotificationNode(overlay_);
  return *overlay_;
}

void StandInServices::askGrownUp(const std::string& question, std::function<void()> onPassed) {
  shownOverlay().askGrownUp(question, std::move(onPassed));
}

void StandInServices::showAlert(const std::string& title, const std::string& message) {
  shownOverlay().showAlert(title, message);
}

void StandInServices::platformSetup() {
  engine::log("Services stand-in: set-up, ads %s", adsModeName(mode_));
  if (mode_ == AdsMode::None) return;
  engine::after(&shownOverlay(), kFullScreenAdAfter, [] {
    engine::log("Services stand-in: full-screen ad preloaded");
    game::onFullScreenAdPreloaded();
  });
}

void StandInServices::showBanner(int position) {
  engine::log("Services stand-in: banner at position %d", position);
  if (mode_ == AdsMode::None) return;
  shownOverlay().showBanner(1.0f - kBannerRatio, [] { game::onAdViewScaleDown(); });
  answerLater([] { game::onAdViewScaleUp(kBannerRatio); });
}

void StandInServices::showInterstitial() {
  engine::log("Services stand-in: interstitial");
  if (mode_ == AdsMode::None) return;
  shownOverlay().showClosablePanel("Interstitial ad", kClosableAfter, {});
}

void StandInServices::showFullScreenAd() {
  engine::log("Services stand-in: full-screen ad");
  if (mode_ == AdsMode::None) return;
  shownOverlay().showClosablePanel("Full-screen ad", kClosableAfter,
                                   [] { game::onFullScreenServiceVideoViewed(); });
}

void StandInServices::showRewardedVideo() {
  engine::log("Services stand-in: rewarded video (%s)", adsModeName(mode_));
  if (mode_ == AdsMode::None) {
    answerLater(game::onRewardedVideoGranted);
    return;
  }
  const bool watched = mode_ == AdsMode::Simulate;
  askGrownUp("Watch a video to unlock this car?", [this, watched] {
    shownOverlay().showCountdownPanel("Rewarded video", kVideoSeconds, [watched] {
      engine::log("Services stand-in: rewarded video %s", watched ? "watched" : "failed");
      // At the next frame, once the panel is off the screen (the alert box waits for the player).
      answerLater(watched ? game::onRewardedVideoGranted : game::onRewardedVideoFailed);
    });
  });
}

void StandInServices::shareImage(const std::string& path) {
  engine::log("Services stand-in: share %s", path.c_str());
  // The picture is taken and saved on the device: that shows at once. It leaves the device
  // only past the gate.
  shownOverlay().showSnapshotTaken(
      path, [this, path] { askGrownUp("Share the picture?", [this, path] { sharePicture(path); }); });
}

}  // namespace host::standin
