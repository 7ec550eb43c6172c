// One finger on the screen. Locations are kept in view coordinates (window
// pixels, origin top left) and read in design coordinates.
#pragma once

#include "engine/base/math.h"

namespace engine {

class Touch {
 public:
  Touch(int id, Vec2 viewLocation)
      : id_(id), view_(viewLocation), previous_(viewLocation), start_(viewLocation) {}

  int getID() const { return id_; }
  void moveTo(Vec2 viewLocation) {
    previous_ = view_;
    view_ = viewLocation;
  }

  Vec2 getLocationInView() const { return view_; }
  Vec2 getPreviousLocationInView() const { return previous_; }
  Vec2 getStartLocationInView() const { return start_; }
  // Design coordinates (origin bottom left).
  Vec2 getLocation() const;
  Vec2 getPreviousLocation() const;
  Vec2 getStartLocation() const;
  Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

 private:
  int id_;
  Vec2 view_;
  Vec2 previous_;
  Vec2 start_;
};

// The back key on Android and Escape on a keyboard are the same code.
enum class KeyCode { Unknown = 0, Back = 6, Enter, Space, Left, Right, Up, Down };

}  // namespace engine
