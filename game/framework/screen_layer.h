// The pattern every screen follows, and the two layers inside play screens:
// deferred registration of a one-by-one touch listener and a key listener,
// four touch handlers that first store the touch in the layer's own
// coordinates, the back key, and the global touch switch.
#pragma once

#include <new>

#include "engine/input/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/framework/game_hosting.h"

namespace game {

class ScreenLayer : public engine::Layer {
 public:
  using engine::Layer::Layer;

  // Where the current or last touch is, in this layer's coordinates.
  engine::Vec2 touchLocation;
  // Touch-end positions written to the log so far.
  int32_t logCounter = 0;

  // Default handlers: store the location; touch began claims the touch.
  virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
  virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
  // A cancelled touch is handled exactly as an ended one.
  virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
  // Only the back key does anything, in the screens that override this.
  virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

  // Registers this layer's touch listener (not swallowing) and key listener.
  void setTouchRegister();
  // Schedules setTouchRegister after delay seconds, bound to this layer.
  void registerTouchAfter(float delay);
  // The dispatcher's global switch: no layer gets touches or keys while off.
  void EnableTouch();
  void DisableTouch();
  // Off now, on again after delay seconds (replacing any pending re-enable).
  // A layer that leaves the stage while holding touch off switches it back
  // on, so that the next screen is not left without input.
  void HoldTouchOFF(float delay);

  void onExit() override;

 protected:
  // View coordinates to design coordinates to this layer's own.
  engine::Vec2 locationOf(const engine::Touch* touch) const;
  void storeTouchLocation(const engine::Touch* touch);
  // The layout aid of the screens and the hint overlay: writes
  // "pos[N]=Vec2(x,y);" for a point (touchLocation unless given) with
  // N = logCounter, then counts it.
  void logNumberedPosition() { logNumberedPosition(touchLocation); }
  void logNumberedPosition(engine::Vec2 at);
};

// create() and createScene() for a screen class. create() allocates without
// throwing, constructs in the engine (members start from their default
// initialisers), runs init() and autoreleases; a failed init gives null.
// createScene() makes a scene of the game's engine, anchored at its top centre
// so a vertical scale keeps the top edge.
// engine::Layer has a create() of its own, so a screen class says
// `using ScreenFactory<X>::create;` to make X::create() this one.
template <typename T>
struct ScreenFactory {
  static T* create(engine::Engine& engine) {
    T* layer = new (std::nothrow) T(engine);
    if (!layer) return nullptr;
    if (!layer->init()) {
      layer->release();
      return nullptr;
    }
    layer->autorelease();
    return layer;
  }

  static engine::Scene* createScene() {
    engine::Scene* scene = engine::Scene::create(gameEngine());
    scene->setAnchorPoint({0.5f, 1.0f});
    if (T* layer = create(scene->engine())) scene->addChild(layer);
    return scene;
  }
};

}  // namespace game
