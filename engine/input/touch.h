// One finger on the screen. Each location is kept twice, as it was made: in
// view coordinates (window pixels, origin top left) and in design coordinates
// (origin bottom left), converted by whoever made the touch.
#pragma once

#include "engine/base/math.h"

namespace engine {

class Touch {
 public:
  Touch(int id, Vec2 viewLocation, Vec2 location)
      : id_(id), view_{viewLocation, viewLocation, viewLocation}, design_{location, location, location} {}

  int getID() const { return id_; }
  void moveTo(Vec2 viewLocation, Vec2 location) {
    view_.previous = view_.now;
    view_.now = viewLocation;
    design_.previous = design_.now;
    design_.now = location;
  }

  Vec2 getLocationInView() const { return view_.now; }
  Vec2 getPreviousLocationInView() const { return view_.previous; }
  Vec2 getStartLocationInView() const { return view_.start; }
  // Design coordinates.
  Vec2 getLocation() const { return design_.now; }
  Vec2 getPreviousLocation() const { return design_.previous; }
  Vec2 getStartLocation() const { return design_.start; }
  Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

 private:
  struct Track {
    Vec2 now;
    Vec2 previous;
    Vec2 start;
  };
  int id_;
  Track view_;
  Track design_;
};

// Where a touch is in its life, as it is delivered.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

// The back key on Android and Escape on a keyboard are the same code.
enum class KeyCode { Unknown = 0, Back = 6, Enter, Space, Left, Right, Up, Down };

}  // namespace engine
