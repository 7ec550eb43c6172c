// The sign that a picture was taken and saved: a camera's short white flash
// over the whole screen, and the picture itself, in a white border, flying
// from the full screen into the top right corner, where it stays a moment.
// No words. It takes no touches; when it is over it goes and calls done.
#pragma once

#include <functional>
#include <string>

#include "engine/base/math.h"
#include "engine/scene/node.h"

namespace engine {
class LayerColor;
}

namespace host::standin {

class SnapshotSign : public engine::Node {
 public:
  static constexpr float kFlashSeconds = 0.3f;
  // The picture stays whole under the flash that long, then flies.
  static constexpr float kFlightStarts = 0.1f;
  static constexpr float kFlightSeconds = 0.45f;
  static constexpr float kSeconds = 0.9f;
  // The picture's width in the corner, against the screen's.
  static constexpr float kCornerScale = 0.22f;

  // The picture is read from the file; without it, the flash alone shows.
  static SnapshotSign* create(engine::Engine& engine, const std::string& picturePath,
                              std::function<void()> done) {
    return engine::createNode<SnapshotSign>(engine, picturePath, std::move(done));
  }
  SnapshotSign(engine::Engine& engine, std::string picturePath, std::function<void()> done)
      : Node(engine), picturePath_(std::move(picturePath)), done_(std::move(done)) {}
  bool init() override;

  // The flash's opacity now (0 once it has faded).
  uint8_t flashOpacity() const;
  // Where the picture is now, in design coordinates; empty without one.
  engine::Rect pictureArea() const;

 private:
  void addPicture();

  std::string picturePath_;
  std::function<void()> done_;
  engine::LayerColor* flash_ = nullptr;
  engine::LayerColor* photo_ = nullptr;  // the picture in its border
};

}  // namespace host::standin
