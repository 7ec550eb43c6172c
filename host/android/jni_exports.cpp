// The entry points the Java side calls. nativeInit, nativeRender and
// nativeCopyFrame belong to the thread that draws (a GLSurfaceView's renderer
// thread): the one that called nativeInit last. From any other thread they are
// refused with a line and do nothing. Pause and resume silence the sound at
// once from the calling thread; everything else that reaches the game goes
// through the engine's main-thread queue, drained at the start of the next
// frame, so a call from any Java thread is safe.
#include <jni.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/input/touch_input.h"
#include "engine/platform/application.h"
#include "game/app/java_callbacks.h"
#include "game/app/native_setup.h"
#include "host/android/android_host.h"
#include "host/android/android_log.h"
#include "host/android/jni_environment.h"

namespace {

// The running game. Made by the first nativeInit and kept for the life of the
// process (never destroyed at exit: the JVM may still call in while it ends);
// made anew only when the game had ended itself (the activity was finished).
std::mutex hostMutex;
host::android::AndroidHost* runningHost = nullptr;

// Held by the frame entries while they work, so that a new drawing thread's
// nativeInit waits for a frame under way before it takes the frames over.
std::recursive_mutex frameMutex;
std::thread::id frameThread;

// One frame entry's call: its lock, and whether it may work (there is a game
// and this is its drawing thread). A call from another thread is refused with
// one line for each thread and entry.
class FrameCall {
 public:
  explicit FrameCall(const char* entry) : lock_(frameMutex) {
    allowed_ = runningHost && std::this_thread::get_id() == frameThread;
    thread_local std::set<std::string> refused;
    if (runningHost && !allowed_ && refused.insert(entry).second)
      engine::log("%s from another thread than nativeInit's: ignored (one thread draws the frames)", entry);
  }
  explicit operator bool() const { return allowed_; }

 private:
  std::lock_guard<std::recursive_mutex> lock_;
  bool allowed_ = false;
};

// Read-only buffers (asReadOnlyBuffer, a file mapped read-only) still give
// their address; writing there breaks the buffer's promise or the process.
bool isReadOnly(JNIEnv* env, jobject buffer) {
  jclass bufferClass = env->FindClass("java/nio/Buffer");
  jmethodID method = bufferClass ? env->GetMethodID(bufferClass, "isReadOnly", "()Z") : nullptr;
  bool readOnly = !method || env->CallBooleanMethod(buffer, method);
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    readOnly = true;
  }
  if (bufferClass) env->DeleteLocalRef(bufferClass);
  return readOnly;
}

// Calls from the Java side's threads, kept here until the next frame hands
// them to the engine that runs then (one may come before the first engine, or
// between the end of one and the start of the next).
std::mutex callsMutex;
std::vector<std::function<void()>> callsForNextFrame;

void onMainThread(std::function<void()> call) {
  std::lock_guard lock(callsMutex);
  callsForNextFrame.push_back(std::move(call));
}

// The application nativeSetup made, handed to each engine nativeInit starts.
std::atomic<engine::Application*> setUpApplication = nullptr;

// The running game's fingers and application; for the calls handed over, which run inside its frame.
engine::TouchInput& runningInput() {
  return runningHost->engine().input();
}
engine::Application* runningApplication() {
  return runningHost->engine().application();
}

void handOverCalls(engine::Scheduler& scheduler) {
  std::vector<std::function<void()>> calls;
  {
    std::lock_guard lock(callsMutex);
    calls.swap(callsForNextFrame);
  }
  for (auto& call : calls) scheduler.performInMainThread(std::move(call));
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

#define POBBLEWICK_ENTRY(type, name) \
  extern "C" JNIEXPORT type JNICALL Java_com_pobblewick_game_PobblewickNative_##name
#define POBBLEWICK_EXPORT(name) POBBLEWICK_ENTRY(void, name)
#define POBBLEWICK_CALLBACK(name, function)  \
  POBBLEWICK_EXPORT(name)(JNIEnv*, jclass) { \
    onMainThread(function);                  \
  }

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  host::android::rememberVirtualMachine(vm);
  engine::setLogSink(host::android::writeLogLine);
  return JNI_VERSION_1_6;
}

POBBLEWICK_EXPORT(nativeSetup)(JNIEnv* env, jclass) {
  host::android::rememberBridgeClass(env);
  setUpApplication = &game::nativeSetup(env);
}

POBBLEWICK_EXPORT(nativeInit)
(JNIEnv* env, jclass, jint width, jint height, jstring assetDir, jstring writableDir) {
  engine::Application* app = setUpApplication;
  if (!app) {
    engine::log("nativeInit before nativeSetup: ignored");
    return;
  }
  const engine::Size screen{float(width), float(height)};
  std::lock_guard frame(frameMutex);
  if (runningHost && frameThread != std::this_thread::get_id())
    engine::log("nativeInit from a new thread: frames belong to it from now on");
  frameThread = std::this_thread::get_id();
  std::lock_guard lock(hostMutex);
  if (runningHost && runningHost->engine().director().isEnded()) {
    engine::log("The game had ended: starting it again");
    delete runningHost;
    runningHost = nullptr;
  }
  if (runningHost) {
    runningHost->resize(screen);
    return;
  }
  runningHost =
      new host::android::AndroidHost(*app, screen, toString(env, assetDir), toString(env, writableDir));
}

POBBLEWICK_EXPORT(nativeRender)(JNIEnv*, jclass, jfloat dt) {
  if (FrameCall call("nativeRender"); call) {
    handOverCalls(runningHost->engine().director().getScheduler());
    runningHost->render(dt);
  }
}

// The size asks nothing of the game: any thread may read it.
POBBLEWICK_ENTRY(jint, nativeFrameWidth)(JNIEnv*, jclass) {
  std::lock_guard frame(frameMutex);
  return runningHost ? runningHost->frameWidth() : 0;
}
POBBLEWICK_ENTRY(jint, nativeFrameHeight)(JNIEnv*, jclass) {
  std::lock_guard frame(frameMutex);
  return runningHost ? runningHost->frameHeight() : 0;
}

POBBLEWICK_ENTRY(jboolean, nativeCopyFrame)(JNIEnv* env, jclass, jobject directBuffer) {
  FrameCall call("nativeCopyFrame");
  if (!call || !directBuffer) return JNI_FALSE;
  auto* bytes = static_cast<uint8_t*>(env->GetDirectBufferAddress(directBuffer));
  const jlong capacity = env->GetDirectBufferCapacity(directBuffer);
  if (!bytes || capacity < 0) {
    engine::log("nativeCopyFrame needs a direct ByteBuffer");
    return JNI_FALSE;
  }
  if (isReadOnly(env, directBuffer)) {
    engine::log("nativeCopyFrame needs a writable ByteBuffer: this one is read-only");
    return JNI_FALSE;
  }
  return runningHost->copyFrame(bytes, size_t(capacity)) ? JNI_TRUE : JNI_FALSE;
}

POBBLEWICK_EXPORT(nativeOnPause)(JNIEnv*, jclass) {
  {
    std::lock_guard lock(hostMutex);
    if (runningHost) runningHost->setSoundPaused(true);
  }
  onMainThread([] {
    if (auto* app = runningApplication()) app->applicationDidEnterBackground();
  });
}

POBBLEWICK_EXPORT(nativeOnResume)(JNIEnv*, jclass) {
  {
    std::lock_guard lock(hostMutex);
    if (runningHost) runningHost->setSoundPaused(false);
  }
  onMainThread([] {
    if (auto* app = runningApplication()) app->applicationWillEnterForeground();
  });
}

POBBLEWICK_EXPORT(nativeTouchBegan)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  onMainThread([=] { runningInput().began(id, {x, y}); });
}
POBBLEWICK_EXPORT(nativeTouchMoved)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  onMainThread([=] { runningInput().moved(id, {x, y}); });
}
POBBLEWICK_EXPORT(nativeTouchEnded)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  onMainThread([=] { runningInput().ended(id, {x, y}); });
}
POBBLEWICK_EXPORT(nativeTouchCancelled)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  onMainThread([=] { runningInput().cancelled(id, {x, y}); });
}
POBBLEWICK_EXPORT(nativeBackKeyReleased)(JNIEnv*, jclass) {
  onMainThread([] { runningInput().keyReleased(engine::KeyCode::Back); });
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
