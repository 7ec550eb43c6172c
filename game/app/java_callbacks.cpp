#include "game/app/java_callbacks.h"

#include <cmath>

#include "engine/actions/node_actions.h"
#include "engine/base/log.h"
#include "engine/platform/platform_services.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "engine/storage/key_value_store.h"
#include "game/framework/game_hosting.h"
#include "game/framework/game_state.h"

namespace game {
namespace {

constexpr float kAdViewScaleSeconds = 0.5f;

// The screen the player sees once any scene change under way is over: the one
// waiting for the next frame, or the one moving in, else the running one.
engine::Scene* arrivingScene() {
  const engine::Director& director = gameEngine().director();
  engine::Scene* scene = director.getPendingScene() ? director.getPendingScene() : director.getRunningScene();
  if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) return transition->getInScene();
  return scene;
}

// A new scale-to replaces whatever scale-to is still running on the scene.
void scaleRunningSceneTo(float scaleY) {
  engine::Scene* scene = arrivingScene();
  if (!scene) return;
  scene->stopAllActions();
  scene->runAction(engine::ScaleTo::create(kAdViewScaleSeconds, 1.0f, scaleY));
}

void logVideoFinished() {
  engine::log("VideoAdFinished1");
}

}  // namespace

void onRewardedVideoGranted() {
  auto& store = gameEngine().store();
  store.setBoolForKey(carLockedKey(adreq_ItemID), false);
  // The disk is waited for off the frame.
  store.flushInBackground();
}

void onRewardedVideoFailed() {
  gameEngine().services().showAlert("Alert", "Video not available, Please try after some time");
}

void onAdViewScaleUp(float ratio) {
  // A zero, negative or NaN ratio would hide every later screen for the rest
  // of the run; such a call is refused.
  if (!isUsableAdScaleRatio(ratio)) {
    engine::log("Ad view scale %f refused", double(ratio));
    return;
  }
  scaleRunningSceneTo(ratio);
  auto& store = gameEngine().store();
  store.setFloatForKey(kKeyAdScaleRatio, ratio);
  store.flushInBackground();
  engine::log("Hello World %d %f!\n", int(std::lround(ratio * 100.0f)), double(ratio));
}

void onAdViewScaleDown() {
  scaleRunningSceneTo(1.0f);
}

void onFullScreenAdPreloaded() {
  bridge().showFullScreenAd();
}

void onVideoServiceOneViewed() {
  logVideoFinished();
}
void onVideoServiceTwoViewed() {
  logVideoFinished();
}

void onInterstitialPreloaded() {}
void onInterstitialRewardGranted() {}
void onFullScreenServiceVideoViewed() {}
void onVideoPlayerFinished() {}

}  // namespace game
