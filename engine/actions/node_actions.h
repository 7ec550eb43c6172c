// Actions that change one property of their target over time.
#pragma once

#include <vector>

#include "engine/actions/timed_action.h"
#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace engine {

// Adds to the current position the change since the previous step, so moves
// running together add up and a position set directly meanwhile is kept.
class MoveBy : public FiniteTimeAction {
 public:
  static std::shared_ptr<MoveBy> create(float duration, Vec2 delta);
  MoveBy(double duration, Vec2 delta) : FiniteTimeAction(duration), delta_(delta) {}
  void startWithTarget(Node* target) override;
  void update(double p) override;
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;

 protected:
  Vec2 delta_;

 private:
  Vec2 start_;
  Vec2 lastWritten_;
  double previous_ = 0.0;
};

// A move-by whose change is (target - position at start).
class MoveTo : public MoveBy {
 public:
  static std::shared_ptr<MoveTo> create(float duration, Vec2 position);
  MoveTo(double duration, Vec2 position) : MoveBy(duration, {}), end_(position) {}
  void startWithTarget(Node* target) override;
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;

 private:
  Vec2 end_;
};

class ScaleTo : public FiniteTimeAction {
 public:
  static std::shared_ptr<ScaleTo> create(float duration, float scale);
  static std::shared_ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
  ScaleTo(double duration, float sx, float sy) : FiniteTimeAction(duration), endX_(sx), endY_(sy) {}
  void startWithTarget(Node* target) override;
  void update(double p) override;
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;

 protected:
  float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Multiplies the scale at start by the factors.
class ScaleBy : public ScaleTo {
 public:
  static std::shared_ptr<ScaleBy> create(float duration, float scale);
  static std::shared_ptr<ScaleBy> create(float duration, float scaleX, float scaleY);
  ScaleBy(double duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
  void startWithTarget(Node* target) override;
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;

 private:
  float byX_, byY_;
};

// Turns the short way round to the angle (degrees, clockwise), per axis.
class RotateTo : public FiniteTimeAction {
 public:
  static std::shared_ptr<RotateTo> create(float duration, float degrees);
  static std::shared_ptr<RotateTo> create(float duration, Vec3 degrees);
  RotateTo(double duration, Vec3 degrees, bool threeAxes)
      : FiniteTimeAction(duration), end_(degrees), threeAxes_(threeAxes) {}
  void startWithTarget(Node* target) override;
  void update(double p) override;
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;

 private:
  Vec3 end_, start_, diff_;
  bool threeAxes_;
};

class RotateBy : public FiniteTimeAction {
 public:
  static std::shared_ptr<RotateBy> create(float duration, float degrees);
  RotateBy(double duration, float degrees) : FiniteTimeAction(duration), angle_(degrees) {}
  void startWithTarget(Node* target) override;
  void update(double p) override;
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;

 private:
  float angle_;
  float start_ = 0;
};

class FadeTo : public FiniteTimeAction {
 public:
  static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity);
  FadeTo(double duration, uint8_t opacity) : FiniteTimeAction(duration), end_(opacity) {}
  void startWithTarget(Node* target) override;
  void update(double p) override;
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;

 protected:
  uint8_t end_;
  uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
 public:
  static std::shared_ptr<FadeIn> create(float duration);
  explicit FadeIn(double duration) : FadeTo(duration, 255) {}
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;
};

class FadeOut : public FadeTo {
 public:
  static std::shared_ptr<FadeOut> create(float duration);
  explicit FadeOut(double duration) : FadeTo(duration, 0) {}
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;
};

// Pictures shown in turn, each for the same delay.
struct Animation {
  std::vector<RefPtr<Texture>> frames;
  float delayPerFrame = 0.1f;
  uint32_t loops = 1;
  // Put the sprite's picture from before the animation back when it ends.
  bool restoreOriginalFrame = false;
};

// Runs an animation on a sprite target.
class Animate : public FiniteTimeAction {
 public:
  static std::shared_ptr<Animate> create(Animation animation);
  explicit Animate(Animation animation);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double p) override;
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;

 private:
  Animation animation_;
  RefPtr<Texture> original_;
  int shown_ = -1;
};

}  // namespace engine
