// The entry points the Java side calls. Everything that reaches the game goes
// through the engine's main-thread queue, drained at the start of the next
// frame, so a call from any Java thread is safe. nativeInit and nativeRender
// are called by the Java side's GL thread, which is the main loop's thread.
#include <jni.h>

#include <memory>
#include <string>

#include "engine/input/touch_input.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/gl_view.h"
#include "engine/scene/director.h"
#include "game/app/java_callbacks.h"
#include "game/app/native_setup.h"
#include "host/android/jni_environment.h"
#include "host/android/jni_services_bridge.h"

namespace {

void onMainThread(std::function<void()> call) {
  engine::Director::getInstance().getScheduler().performInMainThread(std::move(call));
}

std::string toString(JNIEnv* env, jstring text) {
  if (!text) return {};
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (!chars) return {};
  std::string result(chars);
  env->ReleaseStringUTFChars(text, chars);
  return result;
}

}  // namespace

#define POBBLEWICK_EXPORT(name) \
  extern "C" JNIEXPORT void JNICALL Java_com_pobblewick_game_PobblewickNative_##name
#define POBBLEWICK_CALLBACK(name, function)  \
  POBBLEWICK_EXPORT(name)(JNIEnv*, jclass) { \
    onMainThread(function);                  \
  }

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  host::android::rememberVirtualMachine(vm);
  return JNI_VERSION_1_6;
}

POBBLEWICK_EXPORT(nativeSetup)(JNIEnv* env, jclass) {
  host::android::rememberBridgeClass(env);
  game::installBridge(std::make_unique<host::android::JniServicesBridge>());
  game::nativeSetup(env);
}

POBBLEWICK_EXPORT(nativeInit)
(JNIEnv* env, jclass, jint width, jint height, jstring assetDir, jstring writableDir) {
  engine::FileUtils::instance().setSearchPaths({toString(env, assetDir)});
  engine::FileUtils::instance().setWritablePath(toString(env, writableDir));
  engine::Application* app = engine::Application::getInstance();
  if (!app) return;
  app->initGLContextAttrs();
  auto& director = engine::Director::getInstance();
  if (!director.getOpenGLView())
    director.setOpenGLView(engine::GLView::create("Pobblewick", {float(width), float(height)}));
  app->applicationDidFinishLaunching();
}

POBBLEWICK_EXPORT(nativeRender)(JNIEnv*, jclass, jfloat dt) {
  engine::Director::getInstance().mainLoop(dt);
}

POBBLEWICK_EXPORT(nativeOnPause)(JNIEnv*, jclass) {
  onMainThread([] {
    if (auto* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
  });
}

POBBLEWICK_EXPORT(nativeOnResume)(JNIEnv*, jclass) {
  onMainThread([] {
    if (auto* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
  });
}

POBBLEWICK_EXPORT(nativeTouchBegan)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  onMainThread([=] { engine::TouchInput::instance().began(id, {x, y}); });
}
POBBLEWICK_EXPORT(nativeTouchMoved)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  onMainThread([=] { engine::TouchInput::instance().moved(id, {x, y}); });
}
POBBLEWICK_EXPORT(nativeTouchEnded)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  onMainThread([=] { engine::TouchInput::instance().ended(id, {x, y}); });
}
POBBLEWICK_EXPORT(nativeTouchCancelled)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  onMainThread([=] { engine::TouchInput::instance().cancelled(id, {x, y}); });
}
POBBLEWICK_EXPORT(nativeBackKeyReleased)(JNIEnv*, jclass) {
  onMainThread([] { engine::TouchInput::instance().keyReleased(engine::KeyCode::Back); });
}

// The callbacks of the ads and video services.
POBBLEWICK_CALLBACK(rewardGranted, game::onRewardedVideoGranted)
POBBLEWICK_CALLBACK(rewardFailed, game::onRewardedVideoFailed)
POBBLEWICK_CALLBACK(adViewScaleDown, game::onAdViewScaleDown)
POBBLEWICK_CALLBACK(fullScreenAdPreloaded, game::onFullScreenAdPreloaded)
POBBLEWICK_CALLBACK(videoServiceOneViewed, game::onVideoServiceOneViewed)
POBBLEWICK_CALLBACK(videoServiceTwoViewed, game::onVideoServiceTwoViewed)
POBBLEWICK_CALLBACK(interstitialPreloaded, game::onInterstitialPreloaded)
POBBLEWICK_CALLBACK(interstitialRewardGranted, game::onInterstitialRewardGranted)
POBBLEWICK_CALLBACK(fullScreenServiceVideoViewed, game::onFullScreenServiceVideoViewed)
POBBLEWICK_CALLBACK(videoPlayerFinished, game::onVideoPlayerFinished)

POBBLEWICK_EXPORT(adViewScaleUp)(JNIEnv*, jclass, jfloat ratio) {
  onMainThread([ratio] { game::onAdViewScaleUp(ratio); });
}
