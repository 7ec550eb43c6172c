/*
 * Drives the frames and carries out scene changes between them. replaceScene and finishTransition
 * only record what is wanted, in pending_ and finishedTransition_; applyPendingScene acts on it
 * once actions and timers have run. When a scene leaves the stage it sets sceneLeft_, and mainLoop
 * gives unused textures back after draining the release pool. The director keeps a reference to
 * the view, the scenes, the notification node and the stats overlay for as long as it points to
 * them.
 */
#include "engine/scene/director.h"

#include <algorithm>
#include <cmath>

#include "engine/input/touch_input.h"
#include "engine/platform/view.h"
#include "engine/render/image.h"
#include "engine/render/render_device.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/stats_overlay.h"
#include "engine/scene/transition.h"

namespace engine {
namespace {
constexpr Size kDefaultDesignSize{1024, 768};
}  // namespace

Director::Director(Engine& engine) : engine_(engine) {
  engine_.input().setReceiver(this);
}

TextureCache& Director::getTextureCache() {
  return engine_.textures();
}

void Director::receiveTouch(TouchPhase phase, Touch* touch) {
  eventDispatcher_.dispatchTouch(phase, touch, running_, notification_);
}

void Director::receiveKey(KeyCode key, bool pressed) {
  eventDispatcher_.dispatchKey(key, pressed, running_, notification_);
}

void Director::setView(View* view) {
  if (view == view_) return;
  if (view) view->retain();
  if (view_) view_->release();
  view_ = view;
}

Size Director::getWinSize() const {
  return view_ ? view_->getDesignResolutionSize() : kDefaultDesignSize;
}
Size Director::getFrameSize() const {
  return view_ ? view_->getFrameSize() : getWinSize();
}

Vec2 Director::viewToDesign(Vec2 p) const {
  const Size design = getWinSize();
  const Size frame = getFrameSize();
  if (frame.width <= 0 || frame.height <= 0) return p;
  // Scales and flips y. With a 1024x768 design in a 2048x1536 frame, (512, 384) gives x = 256 and
  // y = 768 - 192 = 576.
  return {p.x * design.width / frame.width, design.height - p.y * design.height / frame.height};
}

Vec2 Director::designToView(Vec2 p) const {
  const Size design = getWinSize();
  const Size frame = getFrameSize();
  return {p.x * frame.width / design.width, (design.height - p.y) * frame.height / design.height};
}

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (running_) {
    replaceScene(scene);
    return;
  }
  scene->retain();
  running_ = scene;
  running_->onEnter();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  scene->retain();
  // A second call before the frame boundary wins. The scene it displaces never entered the stage,
  // so it is released without onExit. Retaining first keeps a scene alive when it is passed twice.
  if (pending_) pending_->release();
  pending_ = scene;
}

bool Director::isInTransition() const {
  return dynamic_cast<TransitionScene*>(running_) != nullptr;
}

void Director::finishTransition(TransitionScene* transition) {
  // A transition that is no longer running is ignored. The hand-over waits for applyPendingScene,
  // so the transition is not released in the middle of this call.
  if (transition == running_) finishedTransition_ = transition;
}

void Director::setNotificationNode(Node* node) {
  if (node == notification_) return;
  // The new node enters before the old one leaves, and notification_ still names the old one
  // during both.
  if (node) {
    node->retain();
    node->onEnter();
  }
  if (notification_) {
    notification_->onExit();
    notification_->cleanup();
    notification_->release();
  }
  notification_ = node;
}

void Director::applyPendingScene() {
  // If another scene is already pending, the hand-over is skipped and the finished transition is
  // treated below as the old scene.
  if (finishedTransition_ && finishedTransition_ == running_ && !pending_) {
    TransitionScene* transition = finishedTransition_;
    running_ = transition->handOver();
    transition->onExit();
    transition->cleanup();
    transition->release();
    eventDispatcher_.setEnabled(true);
    sceneLeft_ = true;
  }
  finishedTransition_ = nullptr;
  if (!pending_) return;
  Scene* next = pending_;
  // Cleared before any onExit or onEnter runs, so a replaceScene called from one of them is kept
  // for the next frame.
  pending_ = nullptr;
  Scene* old = running_;
  running_ = next;
  if (auto* transition = dynamic_cast<TransitionScene*>(next)) {
    // The old scene stays on stage under the incoming one until the end.
    transition->setOutScene(old);
    eventDispatcher_.setEnabled(false);
    next->onEnter();
    return;
  }
  if (old) {
    old->onExit();
    old->cleanup();
    old->release();
    sceneLeft_ = true;
  }
  next->onEnter();
}

float Director::usableFrameTime(float dt) {
  // NaN has to be caught here, because std::min(dt, kLongestFrame) would return it unchanged.
  if (!std::isfinite(dt) || dt < 0.0f) return 0.0f;
  return std::min(dt, kLongestFrame);
}

void Director::mainLoop(float hostDt, bool draw) {
  frameDrawn_ = false;
  const float dt = usableFrameTime(hostDt);
  // Queued functions run, and the pool is drained, even while animation is stopped or the director
  // has ended.
  scheduler_.runQueuedFunctions();
  if (animating_ && !ended_) {
    ++frames_;
    gameTime_ += double(dt);
    lastDt_ = dt;
    actionManager_.update(dt);
    scheduler_.update(dt);
    applyPendingScene();
    if (draw) {
      if (beforeDraw_) beforeDraw_();
      drawScene();
    }
  }
  engine_.releasePool().drain();
  // Has to follow the drain: objects waiting in the pool may still hold pictures, and the cache
  // gives back only those it alone holds.
  if (sceneLeft_) giveBackUnusedTextures(draw);
}

void Director::giveBackUnusedTextures(bool drawn) {
  sceneLeft_ = false;
  // A frame not drawn left an older queue behind, which may name pictures of
  // the scene that left; a drawn one names only pictures live nodes hold.
  if (!drawn) queue_.clear();
  getTextureCache().removeUnusedTextures();
}

void Director::drawScene() {
  queue_.clear();
  const Size win = getWinSize();
  queue_.setVisibleArea({0.0f, 0.0f, win.width, win.height});
  if (running_) running_->visit(queue_, Mat3::identity());
  if (notification_) notification_->visit(queue_, Mat3::identity());
  if (displayStats_) drawStats();
  RenderDevice* device = getTextureCache().device();
  if (!device) return;
  // On a match frameDrawn_ stays false, as mainLoop set it, and lastDrawCalls_ keeps the count of
  // the last frame handed over.
  if (skipUnchanged_ && lastDrawn_.matches(queue_, device, win)) return;
  device->drawQueue(queue_, win);
  lastDrawCalls_ = device->drawCallsThisFrame();
  frameDrawn_ = true;
  if (skipUnchanged_) lastDrawn_.take(queue_, device, win);
}

void Director::drawStats() {
  if (!stats_) {
    stats_ = StatsOverlay::create(engine_);
    if (!stats_) return;
    stats_->retain();
  }
  // This frame has not reached the device yet, so the draw calls recorded are those of the last
  // drawn frame.
  stats_->record(lastDt_, lastDrawCalls_);
  stats_->visit(queue_, Mat3::identity());
}

void Director::purge() {
  if (pending_) {
    pending_->release();
    pending_ = nullptr;
  }
  if (running_) {
    running_->onExit();
    running_->cleanup();
    running_->release();
    running_ = nullptr;
  }
  finishedTransition_ = nullptr;
  sceneLeft_ = false;
  setNotificationNode(nullptr);
  beforeDraw_ = nullptr;
  if (stats_) {
    stats_->release();
    stats_ = nullptr;
  }
  engine_.input().reset();
  // Drained before the textures go, so that released nodes can let go of their pictures first.
  engine_.releasePool().drain();
  actionManager_.removeAll();
  scheduler_.unscheduleAll();
  eventDispatcher_.removeAllEventListeners();
  eventDispatcher_.setEnabled(true);
  getTextureCache().removeAll();
  queue_.clear();
  setView(nullptr);
  engine_.releasePool().drain();
  animationInterval_ = 1.0f / 60.0f;
  displayStats_ = false;
  lastDt_ = 0.0f;
  lastDrawCalls_ = 0;
  animating_ = true;
  ended_ = false;
  skipUnchanged_ = false;
  frameDrawn_ = false;
  lastDrawn_.forget();
  frames_ = 0;
  gameTime_ = 0.0;
}

}  // namespace engine
