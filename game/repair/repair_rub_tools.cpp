// The tools rubbed over the car: the scratch brush and the welding torch fade
// their two scratches by 10 per move over them, and the polisher counts its
// strokes over the body in the tag of its in-use sprite.
#include "engine/base/log.h"
#include "engine/platform/audio_engine.h"
#include "engine/scene/engine.h"
#include "game/car/car.h"
#include "game/framework/particle_helpers.h"
#include "game/repair/repair_view.h"

namespace game {

// How one of the two scratch tools rubs.
struct RepairView::Rubbing {
  int tool;
  // Its two scratches are first and first + 1.
  int firstScratch;
  // Where it works, from the finger, in the car layer's coordinates.
  engine::Vec2 reach;
  const char* sound;
  // The sound starts at most once per this many seconds.
  float soundInterval;
  // The torch silences its hissing as a scratch burns away.
  bool silenceWhenGone;
};

namespace {

constexpr RepairView::Rubbing kBrushRubbing{RepairView::kBrush, 0,     {-120.0f, 120.0f},
                                            "brush.mp3",        1.23f, false};
constexpr RepairView::Rubbing kTorchRubbing{RepairView::kTorch, 2, {-40.0f, 65.0f}, "welder.mp3", 2.3f, true};
constexpr uint8_t kRubStep = 10;
// Below this a rubbed scratch is gone at once.
constexpr uint8_t kNearlyGone = 21;
constexpr float kCompletionDelay = 0.5f;

constexpr int kPolishedStrokes = 250;
// The stroke count once the polisher is done.
constexpr int kPolishDone = 260;
constexpr float kPolishSoundInterval = 0.63f;

}  // namespace

void RepairView::brush() {
  rubScratches(kBrushRubbing);
}
void RepairView::torch() {
  rubScratches(kTorchRubbing);
}

void RepairView::rubScratches(const Rubbing& rubbing) {
  const engine::Vec2 hit = touchIn(car) + rubbing.reach;
  const int first = rubbing.firstScratch;
  for (int s = first; s < first + 2; ++s) {
    engine::Sprite* scratch = car->scratch[s];
    if (!scratch->getBoundingBox().containsPoint(hit)) continue;
    engine::log("abcd");
    playThrottledSound(background, rubbing.sound, rubbing.soundInterval);
    const uint8_t opacity = scratch->getOpacity();
    if (opacity >= kNearlyGone) {
      scratch->setOpacity(uint8_t(opacity - kRubStep));
    } else if (opacity != 0) {
      if (rubbing.silenceWhenGone) engine().audio().stopAllEffects();
      scratch->setOpacity(0);
      ShowToolParticle(0.0f, inScreen(scratch));
    }
  }
  // Asked again on every move until the completion step takes the tool.
  if (car->scratch[first]->getOpacity() == 0 && car->scratch[first + 1]->getOpacity() == 0)
    setToolCompleted(rubbing.tool, kCompletionDelay);
}

void RepairView::polisher() {
  if (!car->carWater->getBoundingBox().containsPoint(touchIn(car))) return;
  // Sound and bubbles at most once per 0.63 s, and not while the screen
  // layer runs anything else.
  if (playThrottledSound(this, "rub1.mp3", kPolishSoundInterval))
    addParticle("BathEffect.plist", this, touchLocation, 0);
  engine::Sprite* polisher = toolUseSprite[kPolisher];
  const int strokes = polisher->getTag();
  if (strokes < kPolishedStrokes) {
    polisher->setTag(strokes + 1);
  } else if (strokes < kPolishDone) {
    polisher->setTag(kPolishDone);
    ToolBackToPos(0.0f);
    setToolCompleted(kPolisher, 0.0f);
    toolPicked = false;
  }
}

}  // namespace game
