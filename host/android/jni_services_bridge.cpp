/*
 * Turns each game request into one bridge call. The method names and signatures are matched
 * against the Java class only at run time, so a change on one side must be made on the other.
 */
#include "host/android/jni_services_bridge.h"

#include "host/android/jni_environment.h"

namespace host::android {

void JniServicesBridge::platformSetup() {
  callBridge("platformSetup", "()V");
}
void JniServicesBridge::showBanner(int position) {
  callBridgeWithInt("showBanner", position);
}
void JniServicesBridge::showInterstitial() {
  callBridge("showInterstitial", "()V");
}
void JniServicesBridge::showRewardedVideo() {
  callBridge("showRewardedVideo", "()V");
}
void JniServicesBridge::showFullScreenAd() {
  callBridge("showFullScreenAd", "()V");
}
void JniServicesBridge::shareImage(const std::string& path) {
  callBridge("shareImage", "(Ljava/lang/String;)V", {path});
}

}  // namespace host::android
