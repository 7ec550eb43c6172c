// What the wash and repair screens have in common: the background, the back
// button, the car driving in, a tray of six tools on three pads (the second
// three wait above a landscape screen until the first three are done), the
// hint overlay, picking a tool up, sending it back, counting completions,
// the tray swap, the finale and the completion bursts.
//
// A play screen derives from PlayScreen and from ScreenFactory<itself>, calls
// initPlayScreen from its init() and then adds what is its own. It states its
// tools' behaviour through the hooks below; everything not named as a hook is
// the same on both screens.
//
// Timeline of one tool, as the base runs it:
//   touch began on a tray tool (canPickTool, no running action on it)
//     -> ShowToolPickHint, tap sound, currentTool/toolPicked set, in-use
//        sprite at the finger (z 21), tray sprite hidden, car->Sad(),
//        then the hook onToolPicked(tool);
//   touch moved while toolPicked  -> the hook moveTool(tool)
//        (by default: follow the finger, then applyToolRule unless done);
//   touch ended/cancelled while toolPicked -> toolPicked = false, the hook
//        releaseTool(tool) (by default: z 20, HideHint, ToolBackToPos(0));
//   every touch end writes "pos[N]=Vec2(x,y);".
// The finger that picked the tool up owns it: while it is in hand, other
// fingers' moves and lifts do nothing to it and leave touchLocation alone.
// A screen's rule completes a tool with setToolCompleted, which after its
// delay calls the hook markToolDone and then counts, swaps and starts the
// finale; the finale ends with the hook handOver.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/actions/ease.h"
#include "engine/scene/sprite.h"
#include "game/framework/game_counts.h"
#include "game/framework/screen_layer.h"

namespace game {

class Car;
class HintHelper;

class PlayScreen : public ScreenLayer {
 public:
  using ScreenLayer::ScreenLayer;
  static constexpr int kToolCount = kPlayToolCount;
  // Tools per tray, and pads under them.
  static constexpr int kTrayCount = 3;
  // The second tray's height before the swap: above a landscape screen,
  // inside a portrait one.
  static constexpr float kWaitingTrayY = 1000.0f;
  // Local z-orders of the in-use sprites: parked or flying back, and in hand.
  static constexpr int kInUseZ = 20;
  static constexpr int kInHandZ = 21;
  static constexpr int kBurstZ = 100;
  // The finale: burst 2 s after the last completion, hand-over 3.5 s later,
  // the next screen moving in from the left over 0.5 s.
  static constexpr float kFinaleBurstDelay = 2.0f;
  static constexpr float kFinaleHandOverDelay = 3.5f;
  static constexpr float kHandOverSeconds = 0.5f;

  // May a tray tool be picked up now: every tray sprite is visible (none is
  // in hand, working by itself or on its way back).
  bool canPickTool() const;
  // The hint shown when a tool is picked up.
  virtual void ShowToolPickHint(int tool) = 0;
  // Has no effect: the hints hide themselves when their repeats end.
  void HideHint() {}
  // Sends currentTool back after delay: its in-use sprite flies in 0.5 s to
  // where the tray sprite is now and is parked; the tray sprite shows again
  // as it arrives (delay + 0.5 s).
  virtual void ToolBackToPos(float delay);
  // After delay: markToolDone(tool, delay), a "Tool Completed %d " line per
  // completed tool of the first tray, the tray swap once the first three are
  // done, the same lines over all six, and the finale once all six are done.
  void setToolCompleted(int tool, float delay);
  // car->Pain(); after delay (timed on the parent scene) two bursts at
  // position (screen-layer coordinates, z 100), the sparkle sound,
  // car->Happy() and HideHint().
  void ShowToolParticle(float delay, engine::Vec2 position);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  // The back key leaves for the car choice screen at once.
  void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
  // Stops the looping sounds this screen started, so none outlives it.
  void onExit() override;

  // Also the finale marker (opacity 255 before, 254 once started) and, with
  // its running actions, a timer that throttles sounds.
  engine::Sprite* background = nullptr;
  engine::Sprite* backButton = nullptr;
  engine::Sprite* trayPad[kTrayCount] = {};
  // The tools as they lie in the tray and as they look in use, by index.
  engine::Sprite* toolSprite[kToolCount] = {};
  engine::Sprite* toolUseSprite[kToolCount] = {};
  // The tray place of each tool, the same on both screens and orientations.
  std::array<engine::Vec2, kToolCount> toolPositions{};
  // The tool last picked up; the one in hand while toolPicked.
  int32_t currentTool = 0;
  bool toolPicked = false;
  // Once true, never false again.
  bool toolDone[kToolCount] = {};
  HintHelper* hint = nullptr;
  Car* car = nullptr;

 protected:
  // What differs between the screens' builds.
  struct Setup {
    // printf formats numbered 1 to 6: "Wash_tool%d.png", "Wash_Tool_Use_%d.png".
    const char* trayPicture;
    const char* inUsePicture;
    // The car drives in from the left over this time with this ease.
    float carArrivalSeconds;
    engine::EaseType carArrivalEase;
  };

  // The shared build, in order: the layer, the 0.85 narrowing (isIphone5),
  // toolPositions, background, back button, the car driving in (with the
  // horn at 3 s and its height by car number), the pads, the six tools (the
  // in-use ones parked at z 20, the second tray at y 1000), the hint overlay
  // at z 5, and the listeners after 0.5 s. False only if the layer fails.
  bool initPlayScreen(const Setup& setup);

  // Hooks.
  // The tool's own effect at pick-up, after the shared steps.
  virtual void onToolPicked(int /*tool*/) {}
  // A touch move while a tool is in hand: by default the in-use sprite
  // follows the finger and, unless the tool is done, applyToolRule runs.
  virtual void moveTool(int tool);
  virtual void applyToolRule(int tool) = 0;
  // The tool leaves the hand at a touch end: by default back to z 20,
  // HideHint and ToolBackToPos(0).
  virtual void releaseTool(int tool);
  // The first part of the completion step: by default toolDone[tool] = true.
  virtual void markToolDone(int tool, float delay);
  // The finale's last step: the scene change to the next screen.
  virtual void handOver() = 0;

  // Helpers for the screens' rules.
  // touchLocation in the space of a node (the car layer, a tyre).
  engine::Vec2 touchIn(const engine::Node* node) const;
  // Plays file once unless timer runs an action; then timer waits interval,
  // so the sound starts at most once per interval. True if it played.
  bool playThrottledSound(engine::Node* timer, const std::string& file, float interval);
  // Starts a looping sound (pitch 1, pan 0, gain 1) that onExit will stop.
  void playLoopingSound(const std::string& file);

 private:
  void buildCar(const Setup& setup);
  void buildTray(const Setup& setup);
  void tapBackButton(engine::Vec2 location);
  bool heldByAnotherFinger(const engine::Touch* touch) const;
  void pickToolAt(engine::Vec2 location, int finger);
  void completeTool(int tool, float delay);
  // Logs "Tool Completed %d " for each done tool from first to last
  // (inclusive) and tells whether all of them are done.
  bool logCompletedRun(int first, int last) const;
  void swapTrays();
  void startFinale();
  void showFinaleBurst();

  // The touch id of the finger holding the tool, while toolPicked.
  int toolFinger_ = 0;
  bool traysSwapped_ = false;
  std::vector<unsigned> loopingSounds_;
};

}  // namespace game
