// Lets the Java test read what the game did. A test-only library linked
// against the shipped libpobblewick_jni.so, so it reads the engine that library's
// host runs the game in.
#include <jni.h>

#include "engine/platform/audio_engine.h"
#include "engine/platform/platform_services.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/sdl/sdl_audio_engine.h"
#include "engine/storage/key_value_store.h"
#include "game/framework/game_hosting.h"
#include "game/framework/game_state.h"

#define PROBE(ret, name) extern "C" JNIEXPORT ret JNICALL Java_com_pobblewick_game_JniTestProbe_##name

namespace {
engine::sdl::SdlAudioEngine* sdlAudio() {
  return dynamic_cast<engine::sdl::SdlAudioEngine*>(&game::gameEngine().audio());
}
}  // namespace

PROBE(jboolean, storedBool)(JNIEnv* env, jclass, jstring key) {
  const char* chars = env->GetStringUTFChars(key, nullptr);
  const bool value = game::gameEngine().store().getBoolForKey(chars);
  env->ReleaseStringUTFChars(key, chars);
  return value ? JNI_TRUE : JNI_FALSE;
}

// What a fresh process would read from the store file.
PROBE(jboolean, storedBoolOnDisk)(JNIEnv* env, jclass, jstring key) {
  const char* chars = env->GetStringUTFChars(key, nullptr);
  const bool value = engine::KeyValueStore(game::gameEngine().store().path()).getBoolForKey(chars);
  env->ReleaseStringUTFChars(key, chars);
  return value ? JNI_TRUE : JNI_FALSE;
}

PROBE(jfloat, runningSceneScaleY)(JNIEnv*, jclass) {
  engine::Scene* scene = game::gameEngine().director().getRunningScene();
  return scene ? scene->getScaleY() : -1.0f;
}

PROBE(jint, alertCount)(JNIEnv*, jclass) {
  return jint(game::gameEngine().services().alertsShown().size());
}

// As the car choice screen does before it asks for a video.
PROBE(void, askForCar)(JNIEnv*, jclass, jint position) {
  adreq_ItemID = position;
}

PROBE(jint, lastDrawCalls)(JNIEnv*, jclass) {
  return game::gameEngine().director().getLastDrawCalls();
}

PROBE(jint, textureCount)(JNIEnv*, jclass) {
  return jint(game::gameEngine().director().getTextureCache().count());
}

// Frames the game has played (a stopped director does not count them).
PROBE(jlong, totalFrames)(JNIEnv*, jclass) {
  return jlong(game::gameEngine().director().getTotalFrames());
}

PROBE(jdouble, gameTime)(JNIEnv*, jclass) {
  return game::gameEngine().director().getGameTime();
}

PROBE(jfloat, effectsVolume)(JNIEnv*, jclass) {
  return game::gameEngine().audio().getEffectsVolume();
}

// The real mixer on a sound device (SDL's dummy driver in the test).
PROBE(jboolean, soundDeviceOpen)(JNIEnv*, jclass) {
  return sdlAudio() && sdlAudio()->isOpen() ? JNI_TRUE : JNI_FALSE;
}

PROBE(jboolean, musicPlaying)(JNIEnv*, jclass) {
  return game::gameEngine().audio().isBackgroundMusicPlaying() ? JNI_TRUE : JNI_FALSE;
}

PROBE(jboolean, soundSilent)(JNIEnv*, jclass) {
  return !sdlAudio() || sdlAudio()->isSilent() ? JNI_TRUE : JNI_FALSE;
}
