/*
 * Implements the scene tree: ownership of children, entering and leaving the stage, drawing order,
 * and cached transforms. A parent holds one reference to each child and passes it to the release
 * pool on removal. Child order and matrices are brought up to date only when asked for, with flags
 * marking what is stale. Actions, timers and listeners live in the director's managers under the
 * node's address, so cleanup() and the destructor must take them out there.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/scene/action_manager.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace engine {
namespace {

// The plane's picture after turning about x, then y, then z, seen with
// perspective from a camera at distance eye in front of the pivot.
Mat3 rotation3DHomography(Vec3 degrees, float eye) {
  const float ax = degreesToRadians(degrees.x), ay = degreesToRadians(degrees.y),
              az = degreesToRadians(degrees.z);
  const float cx = std::cos(ax), sx = std::sin(ax);
  const float cy = std::cos(ay), sy = std::sin(ay);
  const float cz = std::cos(az), sz = std::sin(az);
  // Columns: where the plane's x and y axes go. z turns clockwise on screen.
  const float zx[3] = {cz, -sz, 0.0f};
  const float zy[3] = {sz, cz, 0.0f};
  auto turnY = [&](const float v[3], float out[3]) {
    out[0] = v[0] * cy + v[2] * sy;
    out[1] = v[1];
    out[2] = -v[0] * sy + v[2] * cy;
  };
  auto turnX = [&](const float v[3], float out[3]) {
    out[0] = v[0];
    out[1] = v[1] * cx - v[2] * sx;
    out[2] = v[1] * sx + v[2] * cx;
  };
  float tx[3], ty[3], colX[3], colY[3];
  // Applied to a point, the z turn comes first, then y, then x, which is the matrix product X * Y
  // * Z. The plane has no depth of its own, so two turned axes describe it fully.
  turnY(zx, tx);
  turnY(zy, ty);
  turnX(tx, colX);
  turnX(ty, colY);
  Mat3 h;
  h.m[0][0] = colX[0];
  h.m[0][1] = colY[0];
  h.m[1][0] = colX[1];
  h.m[1][1] = colY[1];
  // The bottom row makes the divisor 1 - depth / eye, so eye must not be 0. With y = 60 degrees
  // and eye = 1000, the point x = 100 turns to x = 50 at depth -86.6; divided by 1.0866 it lands
  // at about 46. The point x = -100 comes nearer and lands at about -54.7.
  h.m[2][0] = -colX[2] / eye;
  h.m[2][1] = -colY[2] / eye;
  return h;
}

}  // namespace

Node* Node::create(Engine& engine) {
  return createNode<Node>(engine);
}

Node* Node::autorelease() {
  Ref::autorelease(engine_.releasePool());
  return this;
}

Node::~Node() {
  // The managers know this node by its address, and the callback of scheduleUpdate() captures it,
  // so nothing may stay registered once it is gone. The engine must therefore outlive its nodes.
  Director& director = engine_.director();
  director.getActionManager().removeAllActionsFromTarget(this);
  director.getScheduler().unscheduleAllForTarget(this);
  director.getEventDispatcher().removeEventListenersForTarget(this);
  for (Node* child : children_) {
    // A child that someone else still holds lives on, so it must not keep a pointer to this
    // parent.
    child->parent_ = nullptr;
    child->worldChanged();
    child->release();
  }
}

void Node::addChild(Node* child) {
  addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  addChild(child, localZOrder);
  // Set after onEnter() has run, so onEnter() still sees the old tag. A child already under this
  // node is not added again but does take the new tag.
  if (child && child->parent_ == this) child->tag_ = tag;
}

void Node::addChild(Node* child, int localZOrder) {
  if (!child) {
    log("addChild: no child given");
    return;
  }
  if (child->parent_ || child == this) {
    log("addChild: the node already has a parent; not added again");
    return;
  }
  if (&child->engine_ != &engine_) {
    log("addChild: the node belongs to another engine; not added");
    return;
  }
  child->retain();
  insertChild(child, localZOrder);
  // Comes after the insertion, so that the child's onEnter() can already reach its parent and
  // scene.
  if (running_) child->onEnter();
}

void Node::insertChild(Node* child, int z) {
  children_.push_back(child);
  child->parent_ = this;
  child->worldChanged();
  child->localZOrder_ = z;
  child->orderOfArrival_ = engine_.nextArrival();
  childrenNeedSort_ = true;
}

void Node::detachChild(size_t index, bool cleanup) {
  Node* child = children_[index];
  // onExit() and cleanup() run while the child still has its parent, so they can still reach the
  // scene. Without cleanup its actions, timers and listeners stay registered, for a node that will
  // be added again; the caller must then retain it before the pool drains.
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  child->parent_ = nullptr;
  child->worldChanged();
  children_.erase(children_.begin() + long(index));
  // Released at the end of the frame: whatever still runs on it this frame is safe.
  child->autorelease();
}

void Node::removeChild(Node* child, bool cleanup) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) detachChild(size_t(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_)
    if (child->tag_ == tag) return child;
  return nullptr;
}

Scene* Node::getScene() {
  Node* root = this;
  while (root->parent_) root = root->parent_;
  // Null when the topmost node is not a scene, as in a tree not yet put on stage.
  return dynamic_cast<Scene*>(root);
}

void Node::setLocalZOrder(int z) {
  localZOrder_ = z;
  // A fresh stamp is given even if z stays the same, which brings the node in front of siblings
  // with equal z. If A and B at z 0 have stamps 1 and 2, calling this on A with 0 gives it a later
  // stamp and draws it after B.
  orderOfArrival_ = engine_.nextArrival();
  if (parent_) parent_->childrenNeedSort_ = true;
}

void Node::sortAllChildren() {
  if (!childrenNeedSort_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
    return a->orderOfArrival_ < b->orderOfArrival_;
  });
  childrenNeedSort_ = false;
}

void Node::worldChanged() const {
  // A world matrix is computed through the parent's, so a valid one implies valid ones all the way
  // up. A child with neither flag set therefore has nothing valid below it, and the walk can stop
  // there.
  transforms_.world = transforms_.inverse = false;
  for (const Node* child : children_)
    if (child->transforms_.world || child->transforms_.inverse) child->worldChanged();
}

void Node::checkPerspective() const {
  // The director does not tell nodes of a new eye distance; each compares it with the one its
  // matrices were made with. The getters call this before trusting a flag.
  const float eye = engine_.director().getPerspectiveEyeDistance();
  if (eye == transforms_.eyeDistance) return;
  transforms_.local = false;
  worldChanged();
  transforms_.eyeDistance = eye;
}

Mat3 Node::getNodeToParentTransform() const {
  checkPerspective();
  if (transforms_.local) return transforms_.toParent;
  const Vec2 pivot{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  // When the anchor is ignored for position, the pivot is added back so that the unscaled,
  // unturned bottom-left corner lands on position_.
  const Vec2 origin = ignoreAnchorForPosition_ ? position_ + pivot : position_;
  Mat3 turn;
  // A tilt about x or y needs the perspective matrix, which takes in z as well; a plain z turn
  // stays flat.
  if (rotation_.x != 0.0f || rotation_.y != 0.0f) {
    turn = rotation3DHomography(rotation_, transforms_.eyeDistance);
  } else if (rotation_.z != 0.0f) {
    turn = Mat3::rotationClockwise(rotation_.z);
  }
  // Read from right to left: move the pivot to the origin, scale, turn, then move to the place in
  // the parent. With size 100 x 50, anchor 0.5, 0.5, position (200, 100) and scale 2, the corner
  // (0, 0) goes to (-50, -25), then (-100, -50), then (100, 50).
  transforms_.toParent = Mat3::translation(origin.x, origin.y) * turn * Mat3::scale(scaleX_, scaleY_) *
                         Mat3::translation(-pivot.x, -pivot.y);
  transforms_.local = true;
  return transforms_.toParent;
}

Mat3 Node::getNodeToWorldTransform() const {
  checkPerspective();
  if (transforms_.world) return transforms_.toWorld;
  const Mat3 local = getNodeToParentTransform();
  transforms_.toWorld = parent_ ? parent_->getNodeToWorldTransform() * local : local;
  transforms_.world = true;
  return transforms_.toWorld;
}

Mat3 Node::getWorldToNodeTransform() const {
  checkPerspective();
  if (transforms_.inverse) return transforms_.fromWorld;
  transforms_.fromWorld = getNodeToWorldTransform().inverse();
  transforms_.inverse = true;
  return transforms_.fromWorld;
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return convertToNodeSpace(touch->getLocation());
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().boxAround(contentSize_);
}

Action* Node::runAction(ActionPtr action) {
  if (!action) return nullptr;
  // Taken before the move empties the pointer. The caller only borrows it and must not release it.
  Action* raw = action.get();
  engine_.director().getActionManager().addAction(std::move(action), this);
  return raw;
}

void Node::stopAllActions() {
  engine_.director().getActionManager().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
  engine_.director().getActionManager().removeAction(action);
}
void Node::stopActionByTag(int tag) {
  engine_.director().getActionManager().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
  return engine_.director().getActionManager().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
  return engine_.director().getActionManager().numberOfRunningActionsInTarget(this);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
  engine_.director().getScheduler().schedule(std::move(callback), this, 0.0f, 0, delay, key);
}
void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  engine_.director().getScheduler().schedule(std::move(callback), this, interval, repeat, delay, key);
}
void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}
void Node::unschedule(const std::string& key) {
  engine_.director().getScheduler().unschedule(key, this);
}
bool Node::isScheduled(const std::string& key) const {
  return engine_.director().getScheduler().isScheduled(key, this);
}
void Node::unscheduleAllCallbacks() {
  engine_.director().getScheduler().unscheduleAllForTarget(this);
}
void Node::scheduleUpdate() {
  engine_.director().getScheduler().scheduleUpdate(this, [this](float dt) { update(dt); });
}
void Node::unscheduleUpdate() {
  engine_.director().getScheduler().unscheduleUpdate(this);
}

void Node::onEnter() {
  running_ = true;
  // An onEnter() may change children_, so a copy is walked. Children removed meanwhile fail the
  // parent test, and their memory lasts until the pool drains. Children added meanwhile have
  // already entered through addChild(), because running_ is set first.
  const std::vector<Node*> snapshot = children_;
  for (Node* child : snapshot)
    if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
  // Cleared first, so that a child added by an onExit() below does not enter a node that is
  // leaving.
  running_ = false;
  const std::vector<Node*> snapshot = children_;
  for (Node* child : snapshot)
    if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  engine_.director().getEventDispatcher().removeEventListenersForTarget(this);
  const std::vector<Node*> snapshot = children_;
  for (Node* child : snapshot)
    if (child->parent_ == this) child->cleanup();
}

void Node::visit(RenderQueue& queue, const Mat3& parentToWorld) {
  // Hides the whole subtree, since children are reached only through here.
  if (!visible_) return;
  sortAllChildren();
  // Built on the matrix passed in, not on the cached world matrix, so the caller decides where the
  // tree is placed.
  const Mat3 world = parentToWorld * getNodeToParentTransform();
  size_t i = 0;
  // Children with negative z are drawn behind this node, those from 0 up in front: z values -1, 0
  // and 3 give -1, the node itself, 0, 3. The split relies on the sort above.
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(queue, world);
  draw(queue, world);
  for (; i < children_.size(); ++i) children_[i]->visit(queue, world);
}

}  // namespace engine
