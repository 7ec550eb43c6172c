/*
 * Shows frame rate and draw calls as a text label over a dark box. record gathers frames and
 * rewrites the label about twice a second, and draw sizes the box from the label, so both need
 * init to have succeeded.
 */
#include "engine/scene/stats_overlay.h"

#include <cstdio>

#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {
constexpr float kAveragingSeconds = 0.5f;
constexpr float kFontSize = 18.0f;
constexpr float kPadding = 4.0f;
}  // namespace

bool StatsOverlay::init() {
  label_ = Label::createWithSystemFont(engine(), "FPS --", "monospace", kFontSize);
  if (!label_) return false;
  label_->setAnchorPoint({0, 0});
  label_->setPosition(kPadding, kPadding);
  addChild(label_);
  setPosition(kPadding, kPadding);
  return true;
}

void StatsOverlay::record(float dt, int drawCalls) {
  elapsed_ += dt;
  ++frames_;
  if (elapsed_ < kAveragingSeconds) return;
  char text[64];
  // Thirty frames in 0.5 seconds read as 60.0; the draw calls are the latest figure, not an
  // average.
  std::snprintf(text, sizeof text, "FPS %.1f  draw calls %d", double(frames_) / double(elapsed_), drawCalls);
  label_->setString(text);
  elapsed_ = 0.0f;
  frames_ = 0;
}

void StatsOverlay::draw(RenderQueue& queue, const Mat3& nodeToWorld) {
  const Size text = label_->getContentSize();
  // Padding is added on both sides, matching the label's offset inside the box.
  drawTexturedRect(queue, nodeToWorld, engine().director().getWhiteTexture(),
                   {text.width + 2 * kPadding, text.height + 2 * kPadding}, {.color = {0, 0, 0, 160}});
}

}  // namespace engine
