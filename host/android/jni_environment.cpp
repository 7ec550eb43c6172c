/*
 * Keeps the process-wide Java virtual machine and bridge class, and makes every call from C++ to
 * the Java bridge through them. Both must be stored before callBridge or callBridgeWithInt can
 * reach Java; until then a request is logged and dropped. Each call fetches the calling thread's
 * own environment, looks the method up by name and signature, and clears any Java exception before
 * returning.
 */
#include "host/android/jni_environment.h"

#include <vector>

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
  // The first successful lookup is kept, so later calls neither replace nor leak the global
  // reference.
  if (servicesBridgeClass || !env) return;
  jclass local = env->FindClass(kBridgeClassName);
  if (!local) {
    // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until it
    // is cleared.
    clearJavaException(env, "looking up the services bridge class");
    engine::log("Java services bridge class %s not found: requests are dropped", kBridgeClassName);
    return;
  }
  // A local reference ends with the native call and belongs to one thread; the global one outlives
  // both.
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

namespace {

// The bridge method, or null with the reason logged.
jmethodID bridgeMethod(JNIEnv*& env, const char* name, const char* signature) {
  env = currentEnvironment();
  if (!env || !servicesBridgeClass) {
    engine::log("Java bridge not available: %s dropped", name);
    return nullptr;
  }
  jmethodID method = env->GetStaticMethodID(servicesBridgeClass, name, signature);
  if (!method) clearJavaException(env, name);
  return method;
}

}  // namespace

void callBridge(const char* name, const char* signature, const std::vector<std::string>& texts) {
  JNIEnv* env = nullptr;
  jmethodID method = bridgeMethod(env, name, signature);
  if (!method) return;
  // The values start zeroed, so entries the loop never reached stay null and the clean-up below
  // skips them.
  std::vector<jvalue> args(texts.size());
  bool made = true;
  for (size_t i = 0; i < texts.size() && made; ++i) {
    args[i].l = env->NewStringUTF(texts[i].c_str());
    made = args[i].l != nullptr;
  }
  // If a string could not be made, the call is skipped and the pending exception is cleared below.
  if (made) env->CallStaticVoidMethodA(servicesBridgeClass, method, args.data());
  clearJavaException(env, name);
  for (const jvalue& arg : args)
    if (arg.l) env->DeleteLocalRef(arg.l);
}

void callBridgeWithInt(const char* name, int value) {
  JNIEnv* env = nullptr;
  jmethodID method = bridgeMethod(env, name, "(I)V");
  if (!method) return;
  env->CallStaticVoidMethod(servicesBridgeClass, method, jint(value));
  clearJavaException(env, name);
}

}  // namespace host::android
