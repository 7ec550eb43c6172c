// Lets the Java test read what the game did. Test builds only.
#include <jni.h>

#include "engine/platform/audio_engine.h"
#include "engine/platform/platform_services.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "game/app/game_state.h"

#define PROBE(ret, name) extern "C" JNIEXPORT ret JNICALL Java_com_pobblewick_game_JniTestProbe_##name

PROBE(jboolean, storedBool)(JNIEnv* env, jclass, jstring key) {
  const char* chars = env->GetStringUTFChars(key, nullptr);
  const bool value = engine::KeyValueStore::instance().getBoolForKey(chars);
  env->ReleaseStringUTFChars(key, chars);
  return value ? JNI_TRUE : JNI_FALSE;
}

// What a fresh process would read from the store file.
PROBE(jboolean, storedBoolOnDisk)(JNIEnv* env, jclass, jstring key) {
  const char* chars = env->GetStringUTFChars(key, nullptr);
  const bool value = engine::KeyValueStore(engine::KeyValueStore::instance().path()).getBoolForKey(chars);
  env->ReleaseStringUTFChars(key, chars);
  return value ? JNI_TRUE : JNI_FALSE;
}

PROBE(jfloat, runningSceneScaleY)(JNIEnv*, jclass) {
  engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  return scene ? scene->getScaleY() : -1.0f;
}

PROBE(jint, alertCount)(JNIEnv*, jclass) {
  return jint(engine::PlatformServices::instance().alertsShown().size());
}

PROBE(jstring, lastAlert)(JNIEnv* env, jclass) {
  const auto& alerts = engine::PlatformServices::instance().alertsShown();
  const std::string text = alerts.empty() ? "" : alerts.back().title + ": " + alerts.back().message;
  return env->NewStringUTF(text.c_str());
}

// As the car choice screen does before it asks for a video.
PROBE(void, askForCar)(JNIEnv*, jclass, jint position) {
  adreq_ItemID = position;
}

// Frames the game has played (a stopped director does not count them).
PROBE(jlong, totalFrames)(JNIEnv*, jclass) {
  return jlong(engine::Director::getInstance().getTotalFrames());
}

PROBE(jfloat, effectsVolume)(JNIEnv*, jclass) {
  return engine::AudioEngine::instance().getEffectsVolume();
}
