// The view the game draws into: its name (the window title), the frame size in
// window pixels and the design resolution stretched onto it (exact fit).
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"

namespace engine {

struct GLContextAttrs {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

enum class ResolutionPolicy { ExactFit };

class View : public Ref {
 public:
  // A view with no window (tests, headless runs), held by the caller.
  static RefPtr<View> create(const std::string& name, Size frameSize);

  const std::string& getViewName() const { return name_; }
  virtual void setFrameSize(Size size) { frameSize_ = size; }
  const Size& getFrameSize() const { return frameSize_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return designSize_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }

 protected:
  View(std::string name, Size frameSize)
      : name_(std::move(name)), frameSize_(frameSize), designSize_(frameSize) {}

 private:
  std::string name_;
  Size frameSize_;
  Size designSize_;
  ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

}  // namespace engine
