// The entry points the Java side calls into the game, as plain functions. The
// Java side delivers every call on the engine's main thread; the hosts'
// glue (JNI exports, the desktop stand-in) forwards to these.
#pragma once

namespace game {

// A rewarded video for the car at adreq_ItemID was watched: unlock it for good.
void onRewardedVideoGranted();
// The rewarded video could not play: tell the player with an alert.
void onRewardedVideoFailed();
// An ad view needs room along the bottom: shrink the running scene about its
// top to this vertical scale over 0.5 s, and give later scenes the same.
void onAdViewScaleUp(float ratio);
// The ad view is gone: the running scene goes back to full size over 0.5 s.
// Later scenes still open at the stored ratio.
void onAdViewScaleDown();
// The second interstitial service has a full-screen ad ready: show it.
void onFullScreenAdPreloaded();
// Two further video services report a watched video; only logged.
void onVideoServiceOneViewed();
void onVideoServiceTwoViewed();

// Called by the Java side, with nothing for the game to do.
void onInterstitialPreloaded();
void onInterstitialRewardGranted();
void onFullScreenServiceVideoViewed();
void onVideoPlayerFinished();

}  // namespace game
