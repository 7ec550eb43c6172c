// An action runs on one target node; the action manager steps it once a frame
// while the target is on stage. The timed actions build on this.
#pragma once

#include <memory>

namespace engine {

class Node;
class Action;
using ActionPtr = std::shared_ptr<Action>;

class Action {
 public:
  static constexpr int kInvalidTag = -1;
  virtual ~Action() = default;

  virtual void startWithTarget(Node* target) {
    target_ = target;
    cancelled_ = false;
  }
  virtual void stop() {}
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  virtual ActionPtr clone() const = 0;

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // Set when the action is stopped from outside (even from inside its own
  // step): containers then run none of their remaining steps.
  void cancel() { cancelled_ = true; }
  bool isCancelled() const { return cancelled_ || (parent_ && parent_->isCancelled()); }

 protected:
  void adopt(Action* child) {
    if (child) child->parent_ = this;
  }
  Node* target_ = nullptr;
  int tag_ = kInvalidTag;

 private:
  Action* parent_ = nullptr;
  bool cancelled_ = false;
};

}  // namespace engine
