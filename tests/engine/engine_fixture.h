// A fresh engine per test: a headless view of 1024 x 768 design points on a
// 1024 x 768 frame, no drawing device, and pictures made up on the spot.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/view.h"
#include "engine/render/image.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace engine::testing {

constexpr float kFrame = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { useView({1024, 768}, {1024, 768}); }

  Director& director() { return engine->director(); }

  void useView(Size frame, Size design) {
    RefPtr<View> view = View::create("test", frame);
    view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::ExactFit);
    director().setView(view.get());
  }

  // Runs a new empty scene and lets the scene change happen.
  Scene* runScene() {
    Scene* scene = Scene::create(*engine);
    if (director().getRunningScene()) {
      director().replaceScene(scene);
      step();
    } else {
      director().runWithScene(scene);
    }
    return scene;
  }

  void step(int frames = 1, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) director().mainLoop(dt);
  }

  // A sprite whose picture has the given size.
  Sprite* spriteOfSize(float w, float h) {
    const std::string key = "fake_" + std::to_string(int(w)) + "x" + std::to_string(int(h));
    Texture* texture = director().getTextureCache().find(key);
    if (!texture) {
      Image image;
      image.width = int(w);
      image.height = int(h);
      image.rgba.assign(size_t(image.width) * image.height * 4, 255);
      texture = director().getTextureCache().addImage(image, key);
    }
    return Sprite::createWithTexture(*engine, texture);
  }

  // Ends the test's engine and starts a new one in its place (a case of a
  // table, a new process); set its view again.
  void freshEngine() {
    engine.reset();
    engine = std::make_unique<Engine>();
  }

  // Made before the test's parts and the test, gone after them.
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

// A running scene with one plain node on stage, for actions and timers.
class NodeOnStageTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = runScene();
    node = Node::create(*engine);
    scene->addChild(node);
  }
  Scene* scene = nullptr;
  Node* node = nullptr;
};

inline void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace engine::testing
