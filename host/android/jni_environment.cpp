#include "host/android/jni_environment.h"

#include "engine/base/log.h"

namespace host::android {
namespace {
JavaVM* virtualMachine = nullptr;
jclass servicesBridgeClass = nullptr;
constexpr const char* kBridgeClassName = "com/pobblewick/game/ServicesBridge";
}  // namespace

void rememberVirtualMachine(JavaVM* vm) {
  virtualMachine = vm;
}

JNIEnv* currentEnvironment() {
  if (!virtualMachine) return nullptr;
  JNIEnv* env = nullptr;
  if (virtualMachine->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
  if (virtualMachine->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
  return env;
}

void rememberBridgeClass(JNIEnv* env) {
  if (servicesBridgeClass || !env) return;
  jclass local = env->FindClass(kBridgeClassName);
  if (!local) {
    clearJavaException(env, "looking up the services bridge class");
    engine::log("Java services bridge class %s not found: requests are dropped", kBridgeClassName);
    return;
  }
  servicesBridgeClass = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
}

jclass bridgeClass() {
  return servicesBridgeClass;
}

bool clearJavaException(JNIEnv* env, const char* during) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionDescribe();
  env->ExceptionClear();
  engine::log("Java exception while %s", during);
  return true;
}

}  // namespace host::android
