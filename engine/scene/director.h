// Runs the world one frame at a time: queued calls, actions, timers, the
// pending scene change, drawing, and then the release of what was removed.
// Real time enters only through mainLoop's dt: the host measures it, tests
// feed exact steps.
#pragma once

#include <functional>
#include <memory>

#include "engine/base/math.h"
#include "engine/input/touch_input.h"
#include "engine/render/frame_snapshot.h"
#include "engine/render/render_queue.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/action_manager.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/scheduler.h"

namespace engine {

class Engine;
class View;
class Node;
class Scene;
class StatsOverlay;
class TransitionScene;

class Director : private InputReceiver {
 public:
  explicit Director(Engine& engine);
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  Engine& getEngine() const { return engine_; }

  // The view; its design resolution is the design size the game lays out on.
  void setView(View* view);
  View* getView() const { return view_; }
  // The design size (what the game calls the window size).
  Size getWinSize() const;
  Size getVisibleSize() const { return getWinSize(); }
  Vec2 getVisibleOrigin() const { return {}; }
  Size getFrameSize() const;
  // Window pixels (origin top left) to design coordinates (origin bottom left).
  Vec2 viewToDesign(Vec2 viewPoint) const;
  Vec2 designToView(Vec2 designPoint) const;
  float getPerspectiveEyeDistance() const { return getWinSize().height / 1.1566f; }

  void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
  float getAnimationInterval() const { return animationInterval_; }
  // Frames per second and draw calls in the bottom-left corner.
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }
  // Draw calls of the last frame that was drawn (0 without a device).
  int getLastDrawCalls() const { return lastDrawCalls_; }

  // The first scene, at once.
  void runWithScene(Scene* scene);
  // Takes effect at the next frame boundary; the rest of the current handler
  // still runs against the old scene. A TransitionScene moves the new one in.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_; }
  // The scene replaceScene was given, until the frame boundary runs it.
  Scene* getPendingScene() const { return pending_; }
  bool isInTransition() const;
  // A node drawn over every scene and kept through scene changes (the host's
  // own overlays). It is on stage while set, and its listeners are asked
  // before the scene's. Null takes it away; purge drops it.
  void setNotificationNode(Node* node);
  Node* getNotificationNode() const { return notification_; }

  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  void end() { ended_ = true; }
  bool isEnded() const { return ended_; }

  // One frame of dt seconds. A dt that is not finite or is negative counts as
  // 0; one longer than kLongestFrame counts as kLongestFrame, so a stalled or
  // suspended host never makes one frame do unbounded work. Without drawing,
  // the world moves on and nothing is built or handed to the device (a
  // catch-up step before the frame's draw).
  static constexpr float kLongestFrame = 0.25f;
  void mainLoop(float dt) { mainLoop(dt, true); }
  void mainLoop(float dt, bool draw);
  // With skipping on, a frame whose draw queue is the same as the last drawn
  // one (same quads, same pictures with the same pixels) is not handed to the
  // device: what is on the target already is that frame. Off by default.
  void setSkipUnchangedFrames(bool on) { skipUnchanged_ = on; }
  // The last frame reached the device: the host has something new to show.
  bool frameDrawn() const { return frameDrawn_; }
  // The next frame is drawn even if nothing changed (the window lost its
  // picture, a screenshot wants a fresh back buffer).
  void setNeedsRedraw() { lastDrawn_.forget(); }
  uint64_t getTotalFrames() const { return frames_; }
  // Seconds of game time since the start.
  double getGameTime() const { return gameTime_; }

  ActionManager& getActionManager() { return actionManager_; }
  Scheduler& getScheduler() { return scheduler_; }
  EventDispatcher& getEventDispatcher() { return eventDispatcher_; }
  TextureCache& getTextureCache();
  // A white picture for flat colour fills.
  Texture* getWhiteTexture() { return getTextureCache().white(); }

  // What the last frame drew (the queue stays readable until the next frame).
  const RenderQueue& getRenderQueue() const { return queue_; }
  RenderQueue& renderQueue() { return queue_; }
  // Builds the frame's draw queue and hands it to the device, if any.
  void drawScene();
  // Called each frame just before drawing begins (the host's frame timing).
  void setBeforeDrawHook(std::function<void()> hook) { beforeDraw_ = std::move(hook); }

  // Drops every scene, action, timer, listener and texture and resets the
  // settings: a clean engine for the next test or the end of the program.
  void purge();

  // Called by a transition when its move is over.
  void finishTransition(TransitionScene* transition);

 private:
  // The frame time a host reports, made safe to run (see mainLoop).
  static float usableFrameTime(float dt);
  // Touches and keys from TouchInput go to the running scene and the notification node.
  Vec2 toDesign(Vec2 viewPoint) const override { return viewToDesign(viewPoint); }
  void receiveTouch(TouchPhase phase, Touch* touch) override;
  void receiveKey(KeyCode key, bool pressed) override;
  void applyPendingScene();
  // Once a scene has left the stage (its transition over) and what it removed
  // is released: the pictures nothing holds any more go back, except the ones
  // wanted soon (TextureCache::setWanted).
  void giveBackUnusedTextures(bool drawn);
  void drawStats();

  Engine& engine_;
  View* view_ = nullptr;
  float animationInterval_ = 1.0f / 60.0f;
  bool displayStats_ = false;
  StatsOverlay* stats_ = nullptr;
  float lastDt_ = 0.0f;
  int lastDrawCalls_ = 0;
  bool animating_ = true;
  bool ended_ = false;
  bool skipUnchanged_ = false;
  bool frameDrawn_ = false;
  FrameSnapshot lastDrawn_;
  uint64_t frames_ = 0;
  double gameTime_ = 0.0;
  Scene* running_ = nullptr;
  Scene* pending_ = nullptr;
  TransitionScene* finishedTransition_ = nullptr;
  bool sceneLeft_ = false;
  Node* notification_ = nullptr;
  std::function<void()> beforeDraw_;
  ActionManager actionManager_;
  Scheduler scheduler_;
  EventDispatcher eventDispatcher_;
  RenderQueue queue_;
};

}  // namespace engine
