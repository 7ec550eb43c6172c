/*
 * Animates a node by noting its state in startWithTarget and deriving a new value from that and p
 * in each update. Relative actions work out their end at the start, so running them again builds
 * on the result of the last run. Scale, rotation and fade write absolute values and override other
 * changes made meanwhile, while moves blend with them. Actions without a true reverse give a delay
 * of equal length. Eased progress can lie outside 0 to 1, which the moves, scales and rotations
 * follow past their ends.
 */
#include "engine/actions/node_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/composite_actions.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {

// Exact at both ends: p = 0 gives a, p = 1 gives b.
float lerp(float a, float b, double p) {
  return float(double(a) * (1.0 - p) + double(b) * p);
}

// Gives the turn in the range -180 to 180, dropping full turns. From 350 to 10 the difference is
// -340, which becomes 20; exactly half a turn keeps its sign.
float shortTurn(float from, float to) {
  float diff = std::fmod(to - from, 360.0f);
  if (diff > 180.0f) diff -= 360.0f;
  if (diff < -180.0f) diff += 360.0f;
  return diff;
}

// The delay keeps the full duration, so later steps of a reversed sequence still start on time.
FiniteActionPtr noReverse(const char* name, double duration) {
  log("%s has no reverse: waiting %.2f s instead", name, duration);
  return std::make_shared<DelayTime>(duration);
}

}  // namespace

std::shared_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
  return std::make_shared<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  // Starting with lastWritten_ at the current position lets the first update tell whether
  // something else has moved the node since.
  start_ = lastWritten_ = target->getPosition();
  previous_ = 0.0;
}

// Takes the planned point while the node is where this action left it, which avoids adding up
// rounding errors. Otherwise only this step's share is added. With a delta of 100 from 0, 50 is
// written at p = 0.5; if another move makes that 60, p = 0.6 gives 70, start_ shifts by 10 and the
// move ends at 110.
void MoveBy::update(double p) {
  const Vec2 current = target_->getPosition();
  const Vec2 planned{lerp(start_.x, start_.x + delta_.x, p), lerp(start_.y, start_.y + delta_.y, p)};
  Vec2 next;
  if (current == lastWritten_) {
    // Nothing else moved the node: land exactly on the planned point.
    next = planned;
  } else {
    const double step = p - previous_;
    next = {float(current.x + delta_.x * step), float(current.y + delta_.y * step)};
    // From here on the path is relative to where the node really is.
    start_ = start_ + (next - planned);
  }
  target_->setPosition(next);
  lastWritten_ = next;
  previous_ = p;
}

FiniteActionPtr MoveBy::reverse() const {
  return create(float(getDuration()), -delta_);
}
FiniteActionPtr MoveBy::cloneFinite() const {
  return create(float(getDuration()), delta_);
}

std::shared_ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
  return std::make_shared<MoveTo>(duration, position);
}

// The delta is worked out anew on each start, so a repeated move stays put once it has arrived.
// Outside shifts during the run are kept, and then the node ends off end_ by that amount.
void MoveTo::startWithTarget(Node* target) {
  delta_ = end_ - target->getPosition();
  MoveBy::startWithTarget(target);
}

FiniteActionPtr MoveTo::reverse() const {
  return noReverse("MoveTo", getDuration());
}
FiniteActionPtr MoveTo::cloneFinite() const {
  return create(float(getDuration()), end_);
}

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
  return std::make_shared<ScaleTo>(duration, scale, scale);
}
std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
  return std::make_shared<ScaleTo>(duration, sx, sy);
}

void ScaleTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(double p) {
  target_->setScale(lerp(startX_, endX_, p), lerp(startY_, endY_, p));
}
FiniteActionPtr ScaleTo::reverse() const {
  return noReverse("ScaleTo", getDuration());
}
FiniteActionPtr ScaleTo::cloneFinite() const {
  return create(float(getDuration()), endX_, endY_);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float scale) {
  return std::make_shared<ScaleBy>(duration, scale, scale);
}
std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float sx, float sy) {
  return std::make_shared<ScaleBy>(duration, sx, sy);
}

// The base must run first, as it reads the start scale used here. The factors are kept apart from
// endX_ and endY_, which are overwritten on each start: a factor of 2 run twice takes a scale of 1
// to 2, then 4.
void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  endX_ = startX_ * byX_;
  endY_ = startY_ * byY_;
}

FiniteActionPtr ScaleBy::reverse() const {
  // A factor of 2 reverses to 0.5. A zero factor has no inverse, so 0 is used in place of a
  // division by zero.
  return create(float(getDuration()), byX_ != 0 ? 1.0f / byX_ : 0.0f, byY_ != 0 ? 1.0f / byY_ : 0.0f);
}
FiniteActionPtr ScaleBy::cloneFinite() const {
  return create(float(getDuration()), byX_, byY_);
}

std::shared_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
  return std::make_shared<RotateTo>(duration, Vec3{0, 0, degrees}, false);
}
std::shared_ptr<RotateTo> RotateTo::create(float duration, Vec3 degrees) {
  return std::make_shared<RotateTo>(duration, degrees, true);
}

void RotateTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->getRotation3D();
  // With one angle given, x and y get no turn, so update holds them at their start values.
  diff_ = {threeAxes_ ? shortTurn(start_.x, end_.x) : 0.0f, threeAxes_ ? shortTurn(start_.y, end_.y) : 0.0f,
           shortTurn(start_.z, end_.z)};
}

// Ends at start plus turn, which may lie outside 0 to 360: going from 350 to 10 finishes at 370.
void RotateTo::update(double p) {
  target_->setRotation3D({lerp(start_.x, start_.x + diff_.x, p), lerp(start_.y, start_.y + diff_.y, p),
                          lerp(start_.z, start_.z + diff_.z, p)});
}

FiniteActionPtr RotateTo::reverse() const {
  return noReverse("RotateTo", getDuration());
}
FiniteActionPtr RotateTo::cloneFinite() const {
  // Uses the constructor because each create overload fixes threeAxes_, which has to be carried
  // over.
  return std::make_shared<RotateTo>(getDuration(), end_, threeAxes_);
}

std::shared_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
  return std::make_shared<RotateBy>(duration, degrees);
}

void RotateBy::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->getRotation();
}

// The angle is not shortened, so 720 makes two full turns, unlike in RotateTo.
void RotateBy::update(double p) {
  target_->setRotation(lerp(start_, start_ + angle_, p));
}
FiniteActionPtr RotateBy::reverse() const {
  return create(float(getDuration()), -angle_);
}
FiniteActionPtr RotateBy::cloneFinite() const {
  return create(float(getDuration()), angle_);
}

std::shared_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
  return std::make_shared<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(double p) {
  const double value = std::round(double(start_) + (double(end_) - double(start_)) * p);
  // An eased p can overshoot, and converting an out-of-range double to uint8_t is undefined. Going
  // from 0 to 255 at p = 1.1 gives about 281, which is held at 255.
  target_->setOpacity(uint8_t(std::clamp(value, 0.0, 255.0)));
}

FiniteActionPtr FadeTo::reverse() const {
  return noReverse("FadeTo", getDuration());
}
FiniteActionPtr FadeTo::cloneFinite() const {
  return create(float(getDuration()), end_);
}

std::shared_ptr<FadeIn> FadeIn::create(float duration) {
  return std::make_shared<FadeIn>(duration);
}
// Fades run from the opacity found at the start: from 100, this goes up to 255, and its reverse
// then goes down to 0, not back to 100.
FiniteActionPtr FadeIn::reverse() const {
  return FadeOut::create(float(getDuration()));
}
FiniteActionPtr FadeIn::cloneFinite() const {
  return create(float(getDuration()));
}

std::shared_ptr<FadeOut> FadeOut::create(float duration) {
  return std::make_shared<FadeOut>(duration);
}
FiniteActionPtr FadeOut::reverse() const {
  return FadeIn::create(float(getDuration()));
}
FiniteActionPtr FadeOut::cloneFinite() const {
  return create(float(getDuration()));
}

std::shared_ptr<Animate> Animate::create(Animation animation) {
  return std::make_shared<Animate>(std::move(animation));
}

// The duration is read before animation is moved into the member. Four frames at 0.1 s with 2
// loops last 0.8 s; no frames or no loops give zero.
Animate::Animate(Animation animation)
    : FiniteTimeAction(double(animation.frames.size()) * animation.delayPerFrame * animation.loops),
      animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  auto* sprite = dynamic_cast<Sprite*>(target);
  original_ = sprite ? sprite->getTexture() : nullptr;
  // No frame has index -1, so the first update sets a picture.
  shown_ = -1;
}

// Also applies when the animation is cut short. Without a recorded picture, the last frame stays.
void Animate::stop() {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  if (sprite && animation_.restoreOriginalFrame && original_) sprite->setTexture(original_.get());
}

void Animate::update(double p) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  const size_t n = animation_.frames.size();
  // Guards the modulo by n below, and the unsigned n * loops - 1, which would wrap at zero. On a
  // target that is not a sprite the action just takes up its time.
  if (!sprite || n == 0 || animation_.loops == 0) return;
  const double framesShown = std::clamp(p, 0.0, 1.0) * double(n) * animation_.loops;
  // With 4 frames and 2 loops, p = 0.6 gives 4.8, so index 4 % 4 = 0, the first frame of the
  // second loop. At p = 1 the cap of 7 gives frame 3; without it the animation would end on frame
  // 0.
  const auto index = int(std::min(double(n * animation_.loops - 1), std::floor(framesShown))) % int(n);
  if (index != shown_) {
    sprite->setTexture(animation_.frames[size_t(index)].get());
    shown_ = index;
  }
}

FiniteActionPtr Animate::reverse() const {
  Animation reversed = animation_;
  std::reverse(reversed.frames.begin(), reversed.frames.end());
  return create(std::move(reversed));
}
FiniteActionPtr Animate::cloneFinite() const {
  return create(animation_);
}

}  // namespace engine
