// The scene graph's node: placement, the transform rules, children ordered by
// z-order and arrival, and the hooks to the action manager, the scheduler and
// the event dispatcher that belong to the node while it is on stage.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace engine {

class Action;
class Engine;
class RenderQueue;
class Scene;
class Touch;
using ActionPtr = std::shared_ptr<Action>;
using TimerCallback = std::function<void(float)>;

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  static Node* create(Engine& engine);
  // A node belongs to one engine from birth: its actions, timers, listeners,
  // pictures and release at the end of a frame all go through it.
  explicit Node(Engine& engine) : engine_(engine) {}
  virtual bool init() { return true; }
  Engine& engine() const { return engine_; }
  // Hands one reference to the engine's autorelease pool.
  Node* autorelease();

  // Children. A child of another engine is refused. Adding retains the child; removing hands it to the
  // autorelease pool, so it is destroyed at the end of the frame at the earliest.
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  // With clean-up the child's actions, timers and listeners are dropped.
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  Node* getChildByTag(int tag) const;
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  // The scene this node is in, or null.
  Scene* getScene();

  // Placement.
  void setPosition(Vec2 position) {
    position_ = position;
    placementChanged();
  }
  void setPosition(float x, float y) { setPosition({x, y}); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition({x, position_.y}); }
  void setPositionY(float y) { setPosition({position_.x, y}); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  virtual void setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    placementChanged();
  }
  const Vec2& getAnchorPoint() const { return anchor_; }
  virtual void setContentSize(Size size) {
    contentSize_ = size;
    placementChanged();
  }
  const Size& getContentSize() const { return contentSize_; }
  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy) {
    scaleX_ = sx, scaleY_ = sy;
    placementChanged();
  }
  void setScaleX(float s) { setScale(s, scaleY_); }
  void setScaleY(float s) { setScale(scaleX_, s); }
  // The x scale (what a uniform scale reads back as).
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise on screen. It is the z part of the three-axis rotation.
  void setRotation(float degrees) { setRotation3D({rotation_.x, rotation_.y, degrees}); }
  float getRotation() const { return rotation_.z; }
  // Turns about x and y are drawn with perspective; z is the plain rotation.
  void setRotation3D(Vec3 degrees) {
    rotation_ = degrees;
    placementChanged();
  }
  const Vec3& getRotation3D() const { return rotation_; }
  // Layers and scenes place their bottom-left corner at their position and use
  // the anchor point only as the pivot of scale and rotation.
  void setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
    placementChanged();
  }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

  // Looks. Visibility hides the whole subtree; opacity and colour are the
  // node's own and do not pass to children.
  void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(Color3B color) { color_ = color; }
  const Color3B& getColor() const { return color_; }

  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& getName() const { return name_; }
  // Setting a z-order also counts as a new arrival among equal z-orders.
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }

  // Transforms, each worked out once and kept until the node's placement, an
  // ancestor's placement, the node's parent or the perspective changes.
  Mat3 getNodeToParentTransform() const;
  Mat3 getNodeToWorldTransform() const;
  Mat3 getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
  Vec2 convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
  // A touch's design-coordinate location in this node's space.
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  // The content rectangle's axis-aligned box in the parent's coordinates.
  Rect getBoundingBox() const;

  // Actions run while the node is on stage.
  Action* runAction(ActionPtr action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // Timers, bound to this node and paused while it is off stage.
  void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
  // repeat: extra runs after the first (kRepeatForever for no end).
  void schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key);
  void schedule(TimerCallback callback, float interval, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Calls update(dt) every frame.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float /*dt*/) {}

  // Stage life. A node is running between onEnter and onExit.
  virtual void onEnter();
  virtual void onExit();
  // Drops actions, timers and listeners of this node and its subtree.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // Drawing. visit draws the subtree: children with a negative z-order first,
  // then this node, then the rest.
  virtual void visit(RenderQueue& queue, const Mat3& parentToWorld);
  virtual void draw(RenderQueue& /*queue*/, const Mat3& /*nodeToWorld*/) {}

  // Children in drawing order (sorted by z-order, then arrival).
  void sortAllChildren();
  uint64_t orderOfArrival() const { return orderOfArrival_; }

 protected:
  ~Node() override;

 private:
  void insertChild(Node* child, int z);
  // The node's own placement changed: its transforms and those below it are stale.
  void placementChanged() {
    transforms_.local = false;
    if (transforms_.world || transforms_.inverse) worldChanged();
  }
  // This node's world and those of its subtree are stale.
  void worldChanged() const;
  // Drops everything kept when the perspective is no longer the one it was worked out with.
  void checkPerspective() const;
  void detachChild(size_t index, bool cleanup);

  Engine& engine_;
  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  Vec3 rotation_;
  bool ignoreAnchorForPosition_ = false;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  int tag_ = kInvalidTag;
  std::string name_;
  int localZOrder_ = 0;
  uint64_t orderOfArrival_ = 0;
  bool childrenNeedSort_ = false;
  bool running_ = false;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;

  // Whether each kept matrix is up to date (a stale node's subtree is stale too).
  struct KeptTransforms {
    bool local = false;
    bool world = false;
    bool inverse = false;
    float eyeDistance = 0.0f;  // the perspective they were worked out with
    Mat3 toParent;
    Mat3 toWorld;
    Mat3 fromWorld;
  };
  mutable KeptTransforms transforms_;
};

// Creates a node of the engine with a two-step construction (constructor, then
// init) and hands it to the engine's autorelease pool; null when init fails.
template <typename T, typename... Args>
T* createNode(Engine& engine, Args&&... args) {
  T* node = new (std::nothrow) T(engine, std::forward<Args>(args)...);
  if (!node) return nullptr;
  if (!node->init()) {
    node->release();
    return nullptr;
  }
  node->autorelease();
  return node;
}

}  // namespace engine
