// A scene change in which the new scene moves in from the left over a given
// time while the old one stays in place. Input is off while it runs. Each
// scene is drawn clipped to its own design area.
#pragma once

#include "engine/scene/scene.h"

namespace engine {

class TransitionScene : public Scene {
 public:
  using Scene::Scene;
  Scene* getInScene() const { return in_; }
  Scene* getOutScene() const { return out_; }

  // Called by the director when the transition starts and ends.
  void setOutScene(Scene* out) { out_ = out; }
  Scene* handOver();

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(RenderQueue& queue, const Mat3& parentToWorld) override;

 protected:
  bool initWithScene(float duration, Scene* in);
  ~TransitionScene() override;
  virtual void place(double progress) = 0;
  float duration_ = 0.0f;
  Scene* in_ = nullptr;

 private:
  void finish();
  Scene* out_ = nullptr;
  double elapsed_ = 0.0;
};

class TransitionMoveInL : public TransitionScene {
 public:
  static TransitionMoveInL* create(Engine& engine, float duration, Scene* scene);
  using TransitionScene::TransitionScene;

 protected:
  void place(double progress) override;
};

}  // namespace engine
