#include "game/app/game_application.h"

#include "engine/platform/audio_engine.h"
#include "engine/platform/view.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/storage/key_value_store.h"
#include "game/framework/arriving_files.h"
#include "game/framework/game_hosting.h"
#include "game/framework/game_state.h"
#include "game/framework/screen_shape.h"
#include "game/framework/sounds.h"
#include "game/menus/splash_scene.h"

namespace game {
namespace {

constexpr const char* kViewName = "Pobblewick";
constexpr float kFrameInterval = 1.0f / 60.0f;
constexpr engine::Size kLandscapeDesign{1024, 768};
constexpr engine::Size kPortraitDesign{768, 1024};
// Used only when no host has made a view: a headless one of the landscape size.
constexpr engine::Size kFallbackFrame{1024, 768};

void setDesignResolutionByShape(engine::View& view) {
  const engine::Size design = isLandscape(view.getFrameSize()) ? kLandscapeDesign : kPortraitDesign;
  view.setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ExactFit);
}

// The first run is done once, and a car once unlocked stays unlocked: when
// the store merges with what another copy of the game flushed, these keep
// their final values.
void declareOneWayRecords(engine::KeyValueStore& store) {
  store.keepOneWay(kKeyFirstRun, true);
  for (int position = 1; position <= 4; ++position) store.keepOneWay(carLockedKey(position), false);
}

// Cars 2 to 5 (positions 1 to 4) start locked; position 0 is never written.
// A lock key already there (a store recovered without its first-run record)
// keeps its value, so an unlock is never undone.
void storeFirstRunDefaults(engine::KeyValueStore& store) {
  if (store.getBoolForKey(kKeyFirstRun)) return;
  for (int position = 1; position <= 4; ++position) {
    if (!store.hasKey(carLockedKey(position))) store.setBoolForKey(carLockedKey(position), true);
  }
  store.setBoolForKey(kKeyFirstRun, true);
  store.flush();
}

}  // namespace

void GameApplication::initGLContextAttrs() {
  gameEngine().setGLContextAttrs({.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8});
}

bool GameApplication::applicationDidFinishLaunching() {
  bridge().platformSetup();

  auto& director = gameEngine().director();
  if (!director.getView()) director.setView(engine::View::create(kViewName, kFallbackFrame).get());
  director.setDisplayStats(false);
  director.setAnimationInterval(kFrameInterval);
  setDesignResolutionByShape(*director.getView());

  auto& store = gameEngine().store();
  declareOneWayRecords(store);
  store.setBoolForKey(kKeyRequestedHint, false);
  storeFirstRunDefaults(store);

  // Music still on its way is loaded when it starts.
  if (!onTheirWay({kBackgroundMusic})) gameEngine().audio().preloadBackgroundMusic(kBackgroundMusic);

  store.setFloatForKey(kKeyAdScaleRatio, 1.0f);
  store.flush();

  isIphone5 = true;

  // Run directly, not through the scene change: the first scene keeps scale 1.
  director.runWithScene(SplashScene::createScene());
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  gameEngine().director().stopAnimation();
  auto& audio = gameEngine().audio();
  audio.setBackgroundMusicVolume(0.0f);
  audio.setEffectsVolume(0.0f);
}

void GameApplication::applicationWillEnterForeground() {
  gameEngine().director().startAnimation();
  auto& audio = gameEngine().audio();
  if (sound != 0) audio.setBackgroundMusicVolume(1.0f);
  audio.setEffectsVolume(1.0f);
}

}  // namespace game
