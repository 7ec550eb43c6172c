// The Java virtual machine the library was loaded into, and the Java side's
// bridge class, kept from the moment the library is loaded.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace host::android {

void rememberVirtualMachine(JavaVM* vm);
// The calling thread's JNI environment, attaching the thread when needed;
// null before the library was loaded by a JVM.
JNIEnv* currentEnvironment();
// A global reference to com.pobblewick.game.ServicesBridge, looked up while
// the loading thread's class loader is at hand.
jclass bridgeClass();
void rememberBridgeClass(JNIEnv* env);
// Logs and clears a pending Java exception; true when there was one.
bool clearJavaException(JNIEnv* env, const char* during);

// Calls a static void method of the bridge class with string arguments, from
// any thread; a missing class or method, or a Java exception, is logged and
// the request dropped.
void callBridge(const char* name, const char* signature, const std::vector<std::string>& texts = {});
void callBridgeWithInt(const char* name, int value);

}  // namespace host::android
