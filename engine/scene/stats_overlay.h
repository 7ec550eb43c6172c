// The frame-rate statistics in the bottom-left corner, drawn over the scene
// while the director's statistics switch is on: frames per second (averaged
// over half a second) and the draw calls of the previous frame.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class Label;

class StatsOverlay : public Node {
 public:
  static StatsOverlay* create(Engine& engine) { return createNode<StatsOverlay>(engine); }
  using Node::Node;
  bool init() override;

  // Once a frame, before drawing: the frame's dt and the previous frame's draw calls.
  void record(float dt, int drawCalls);
  const Label* label() const { return label_; }

  void draw(RenderQueue& queue, const Mat3& nodeToWorld) override;

 private:
  Label* label_ = nullptr;
  float elapsed_ = 0.0f;
  int frames_ = 0;
};

}  // namespace engine
