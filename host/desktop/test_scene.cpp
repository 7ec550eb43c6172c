/*
 * Builds one static layout from fractions of the director's design size, so everything moves with
 * that size. The helpers create nodes, attach them to the given parent and leave them there, while
 * createTestScene adds the background first, then edges, sprites, labels and particles. The
 * finished scene is returned without being run, so showing it is up to the caller.
 */
#include "host/desktop/test_scene.h"

#include <memory>

#include "engine/actions/node_actions.h"
#include "engine/actions/timed_action.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace host::desktop {
namespace {

// Thin bars along the design area's four edges.
void addEdges(engine::Scene* scene, engine::Size design) {
  const float t = 6.0f;
  // Each bar is x, y, width, height from the lower left corner. On a 1000 x 700 area the top bar
  // starts at y 694 and the right one at x 994, so all four stay inside the area.
  const engine::Rect bars[] = {{0, 0, design.width, t},
                               {0, design.height - t, design.width, t},
                               {0, 0, t, design.height},
                               {design.width - t, 0, t, design.height}};
  for (const engine::Rect& bar : bars) {
    engine::LayerColor* edge = engine::LayerColor::create(scene->engine(), {255, 200, 0, 255});
    edge->setContentSize(bar.size);
    edge->setPosition(bar.origin);
    scene->addChild(edge);
  }
}

engine::Sprite* addSprite(engine::Node* parent, const char* file, engine::Vec2 at, float scale,
                          float rotation) {
  engine::Sprite* sprite = engine::Sprite::create(parent->engine(), file);
  sprite->setPosition(at);
  sprite->setScale(scale);
  sprite->setRotation(rotation);
  parent->addChild(sprite);
  return sprite;
}

}  // namespace

engine::Scene* createTestScene(engine::Engine& engine) {
  using namespace engine;
  const Size design = engine.director().getWinSize();
  const float w = design.width, h = design.height;
  Scene* scene = Scene::create(engine);
  scene->addChild(LayerColor::create(engine, {70, 150, 210, 255}));
  addEdges(scene, design);

  Sprite* car = addSprite(scene, "Car_1.png", {w * 0.5f, h * 0.42f}, 0.8f, -4.0f);
  // Comes after addSprite because setScale there sets both axes; the car ends 0.8 wide and 0.7
  // high.
  car->setScaleY(0.7f);
  Sprite* tyre = addSprite(scene, "Tire.png", {w * 0.2f, h * 0.15f}, 0.9f, 0.0f);
  // A full turn ends at the angle it began at, so the repeat shows no jump.
  tyre->runAction(RepeatForever::create(RotateBy::create(2.0f, 360.0f)));
  Sprite* hand = addSprite(scene, "Hand.png", {w * 0.78f, h * 0.72f}, 1.2f, 25.0f);
  hand->setFlippedX(true);
  addSprite(scene, "Tire.png", {w * 0.82f, h * 0.15f}, 0.6f, 0.0f)->setRotation3D({0, 55, 0});

  Label* title = Label::createWithSystemFont(engine, "Pobblewick engine test", "Arial Rounded MT Bold", 56);
  title->setPosition(w * 0.5f, h * 0.88f);
  title->setTextColor({255, 255, 255, 255});
  scene->addChild(title);
  Label* size = Label::createWithSystemFont(
      engine, "design " + std::to_string(int(w)) + " x " + std::to_string(int(h)), "DejaVu Sans", 28);
  size->setPosition(w * 0.5f, h * 0.8f);
  size->setRotation(-3.0f);
  size->setTextColor({20, 40, 90, 255});
  scene->addChild(size);

  ParticleSystem* shower = ParticleSystem::create(engine, "Shower.plist");
  // Without the effect the scene is still complete enough to show.
  if (shower) {
    shower->setPosition(w * 0.25f, h * 0.7f);
    scene->addChild(shower);
  }
  return scene;
}

}  // namespace host::desktop
