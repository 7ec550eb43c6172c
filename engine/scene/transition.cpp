/*
 * Runs a scene change as a scene that holds both the incoming and the outgoing one as plain
 * pointers, not as children. That is why entering, leaving, cleaning up and drawing are passed on
 * to them by hand. A per-frame timer feeds progress from 0 to 1 to place, then finish calls the
 * director, and handOver gives up the incoming scene.
 */
#include "engine/scene/transition.h"

#include <algorithm>

#include "engine/render/render_queue.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"

namespace engine {

bool TransitionScene::initWithScene(float duration, Scene* in) {
  if (!in) return false;
  duration_ = std::max(0.0f, duration);
  in_ = in;
  in_->retain();
  return true;
}

TransitionScene::~TransitionScene() {
  if (in_) in_->release();
  if (out_) out_->release();
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  elapsed_ = 0.0;
  // Placed before it enters, so the incoming scene does not start from its old position.
  place(0.0);
  in_->onEnter();
  schedule(
      [this](float dt) {
        elapsed_ += double(dt);
        // A zero duration gives a progress of 1 on the first tick.
        const double p = duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0;
        place(p);
        if (p >= 1.0) finish();
      },
      0.0f, "transition");
}

void TransitionScene::finish() {
  // Stopped first, because place uses in_, which handOver sets to null.
  unschedule("transition");
  engine().director().finishTransition(this);
}

Scene* TransitionScene::handOver() {
  // The incoming scene is already on stage; the outgoing one leaves now.
  if (out_) {
    out_->onExit();
    out_->cleanup();
    out_->release();
    out_ = nullptr;
  }
  Scene* in = in_;
  // The reference taken in initWithScene passes to the caller, so the destructor must not release
  // it too.
  in_ = nullptr;
  return in;
}

void TransitionScene::onExit() {
  Scene::onExit();
  if (in_ && in_->isRunning()) in_->onExit();
  if (out_ && out_->isRunning()) out_->onExit();
}

void TransitionScene::cleanup() {
  Scene::cleanup();
  if (in_) in_->cleanup();
  if (out_) out_->cleanup();
}

// Each scene shows only what lies inside its own design area while it moves,
// so the sprites one parks just off its edges never show over the other.
void TransitionScene::visit(RenderQueue& queue, const Mat3& parentToWorld) {
  const Size winSize = engine().director().getWinSize();
  const std::optional<Rect> outer = queue.clip();
  // The incoming scene comes second and so is drawn over the outgoing one.
  for (Scene* scene : {out_, in_}) {
    if (!scene) continue;
    queue.setClip((parentToWorld * scene->getNodeToParentTransform()).boxAround(winSize));
    scene->visit(queue, parentToWorld);
  }
  queue.setClip(outer);
}

TransitionMoveInL* TransitionMoveInL::create(Engine& engine, float duration, Scene* scene) {
  auto* t = new (std::nothrow) TransitionMoveInL(engine);
  if (!t) return nullptr;
  if (!t->initWithScene(duration, scene)) {
    t->release();
    return nullptr;
  }
  t->autorelease();
  return t;
}

void TransitionMoveInL::place(double progress) {
  const float width = engine().director().getWinSize().width;
  // With a width of 800, progress 0.25 gives x = -600, and progress 1 gives 0.
  in_->setPositionX(float(-width * (1.0 - progress)));
}

}  // namespace engine
