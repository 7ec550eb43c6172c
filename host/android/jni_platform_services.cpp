/*
 * Runs the engine's base version of each request first, then passes the same texts to Java.
 */
#include "host/android/jni_platform_services.h"

#include "host/android/jni_environment.h"

namespace host::android {

void JniPlatformServices::showAlert(const std::string& title, const std::string& message) {
  PlatformServices::showAlert(title, message);
  callBridge("showAlert", "(Ljava/lang/String;Ljava/lang/String;)V", {title, message});
}

bool JniPlatformServices::openURL(const std::string& url) {
  PlatformServices::openURL(url);
  callBridge("openUrl", "(Ljava/lang/String;)V", {url});
  // callBridge reports no result, so this is true even when the request was dropped.
  return true;
}

}  // namespace host::android
