#include "host/android/jni_services_bridge.h"

#include "engine/base/log.h"
#include "host/android/jni_environment.h"

namespace host::android {
namespace {

// Calls a static void method of the bridge class; a missing class or method
// is logged and the request dropped.
template <typename... Args>
void callBridge(const char* name, const char* signature, Args... args) {
  JNIEnv* env = currentEnvironment();
  jclass cls = bridgeClass();
  if (!env || !cls) {
    engine::log("Java bridge not available: %s dropped", name);
    return;
  }
  jmethodID method = env->GetStaticMethodID(cls, name, signature);
  if (!method) {
    clearJavaException(env, name);
    return;
  }
  env->CallStaticVoidMethod(cls, method, args...);
  clearJavaException(env, name);
}

}  // namespace

void JniServicesBridge::platformSetup() {
  callBridge("platformSetup", "()V");
}
void JniServicesBridge::showBanner(int position) {
  callBridge("showBanner", "(I)V", jint(position));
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
  JNIEnv* env = currentEnvironment();
  if (!env) {
    engine::log("Java bridge not available: shareImage dropped");
    return;
  }
  jstring text = env->NewStringUTF(path.c_str());
  if (!text) {
    clearJavaException(env, "making the share path");
    return;
  }
  callBridge("shareImage", "(Ljava/lang/String;)V", text);
  env->DeleteLocalRef(text);
}

}  // namespace host::android
