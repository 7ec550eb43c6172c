// The two wash tools that do their whole job by themselves once picked up:
// the scrubber crosses the screen and fades the soap bubbles, the rinse runs
// the car's four sprays and wets the body and the tyres. Neither stays in
// the hand, and either can be picked again to repeat its whole effect.
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/node_actions.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "game/car/car.h"
#include "game/framework/sounds.h"
#include "game/wash/wash_view.h"

namespace game {
namespace {

constexpr engine::Vec2 kScrubberStart{1400.0f, 330.09f};
constexpr engine::Vec2 kScrubberTravel{-1700.0f, 0.0f};
constexpr float kScrubberSeconds = 6.0f;
constexpr uint32_t kScrubberFrameLoops = 60;
constexpr float kScrubRubTimes[] = {2.0f, 2.63f, 3.26f};
// The bubbles fade in the scrubber's last two seconds.
constexpr int kScrubbedBubbles = 35;
constexpr float kBubbleFadeDelay = 4.0f;
constexpr float kBubbleFadeSeconds = 2.0f;

constexpr float kRinseSeconds = 3.0f;
constexpr uint32_t kRinseFrameLoops = 15;
constexpr float kRinseCompletionDelay = 4.0f;
constexpr float kFrameSeconds = 0.1f;

// Two pictures in turn, kFrameSeconds each, loops times.
engine::FiniteActionPtr flicker(engine::TextureCache& textures, const char* first, const char* second,
                                uint32_t loops) {
  return engine::Animate::create(
      {{textures.addImage(first), textures.addImage(second)}, kFrameSeconds, loops, false});
}

}  // namespace

void WashView::runScrubber() {
  toolPicked = false;
  engine::Sprite* scrubber = toolUseSprite[kScrubber];
  scrubber->setPosition(kScrubberStart);
  scrubber->setVisible(true);
  scrubber->runAction(
      flicker(engine().textures(), "Wash_Tool_Use_3.png", "Wash_tool3_use2.png", kScrubberFrameLoops));
  scrubber->runAction(engine::Sequence::create(
      {engine::MoveBy::create(kScrubberSeconds, kScrubberTravel), engine::Hide::create()}));
  for (float at : kScrubRubTimes) playSoundAfterDelay(this, "rub1.mp3", at);
  for (int i = 0; i < kScrubbedBubbles; ++i) {
    car->bubble[i]->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kBubbleFadeDelay), engine::FadeTo::create(kBubbleFadeSeconds, 0)}));
  }
  ShowToolParticle(kScrubberSeconds, kBurstPlace);
  ToolBackToPos(kScrubberSeconds);
  setToolCompleted(kScrubber, kScrubberSeconds);
}

void WashView::runRinse() {
  toolPicked = false;
  playLoopingSound("spa_shower.mp3");
  toolUseSprite[kRinse]->setVisible(false);
  ToolBackToPos(kRinseSeconds);
  car->waterDown->runAction(engine::FadeIn::create(kRinseSeconds));
  for (int k = 0; k < 2; ++k) {
    car->tireWater[k]->runAction(engine::FadeIn::create(kRinseSeconds));
    car->tireDirt[k]->runAction(engine::FadeOut::create(kRinseSeconds));
  }
  for (engine::Sprite* spray : car->foam) {
    spray->runAction(engine::Sequence::create(
        {engine::Show::create(),
         flicker(engine().textures(), "Wash_Tool_Use_4.png", "Wash_tool4_use2.png", kRinseFrameLoops),
         engine::Hide::create()}));
  }
  setToolCompleted(kRinse, kRinseCompletionDelay);
}

}  // namespace game
