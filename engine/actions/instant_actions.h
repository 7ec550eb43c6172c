// Actions that happen at once when reached.
#pragma once

#include <functional>

#include "engine/actions/timed_action.h"
#include "engine/base/math.h"

namespace engine {

// Sets an absolute position. A MoveBy running on the same node sees the jump and carries on from
// the new place.
class Place : public ActionInstant {
 public:
  static std::shared_ptr<Place> create(Vec2 position);
  explicit Place(Vec2 position) : position_(position) {}
  void update(double p) override;
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;

 private:
  Vec2 position_;
};

// Reverses to Hide whatever the node's visibility was before, as no earlier state is kept.
class Show : public ActionInstant {
 public:
  static std::shared_ptr<Show> create();
  void update(double p) override;
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;
};

// Counterpart of Show; the reverse makes the node visible even if it was hidden to begin with.
class Hide : public ActionInstant {
 public:
  static std::shared_ptr<Hide> create();
  void update(double p) override;
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;
};

class CallFunc : public ActionInstant {
 public:
  static std::shared_ptr<CallFunc> create(std::function<void()> function);
  explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
  void update(double p) override;
  // A call cannot be undone, so a reversed sequence calls the same function again, at its mirrored
  // place in the order.
  FiniteActionPtr reverse() const override { return cloneFinite(); }
  FiniteActionPtr cloneFinite() const override;

 private:
  // May be empty. Clones copy it, so captured values are copied while captured pointers still lead
  // to the same objects.
  std::function<void()> function_;
};

// Removes the target from its parent, with clean-up.
class RemoveSelf : public ActionInstant {
 public:
  static std::shared_ptr<RemoveSelf> create();
  void update(double p) override;
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;
};

}  // namespace engine
