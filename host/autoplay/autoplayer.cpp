/*
 * Builds the whole play as a queue of closures in the constructor, then polls the front one from
 * beforeFrame until it reports done. A step is retried every frame, so it returns false while its
 * screen or button is not ready and acts only when it is. Steps look the current screen up afresh
 * each time, because screens change between them. The closures hold this, so the object must stay
 * where it was built. fingerAt_ is shared by the steps and tells whether the finger is down.
 */
#include "host/autoplay/autoplayer.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/sprite.h"
#include "game/menus/level_screen.h"
#include "game/menus/main_screen.h"
#include "game/play/play_screen.h"
#include "game/repair/repair_view.h"
#include "game/wash/wash_view.h"
#include "host/autoplay/screen_probe.h"
#include "host/autoplay/tool_strokes.h"

namespace host::autoplay {
namespace {

using engine::Vec2;

// Listeners of the menu screens come 2 s after they are built, of the play
// screens 0.5 s; the car drives in over 3 to 4 s.
constexpr double kMenuSettle = 2.3;
constexpr double kPlaySettle = 4.5;
// How long a tool may take, and a whole screen change.
constexpr double kToolLimit = 90.0;
constexpr double kScreenLimit = 15.0;
// A rewarded video stand-in plays for a few seconds.
constexpr double kVideoPatience = 12.0;

// A tool can be grabbed only when it is visible, at rest and with its centre inside the design
// area; a press on a moving sprite could miss it.
bool isFree(const engine::Sprite* toolSprite) {
  return toolSprite->isVisible() && toolSprite->getNumberOfRunningActions() == 0 &&
         isOnScreen(toolSprite->engine().director(), centreOnScreen(toolSprite));
}

}  // namespace

Autoplayer::Autoplayer(engine::Director& director, InputSink& input, int cars)
    : director_(director), input_(input) {
  plan(cars);
}

double Autoplayer::now() const {
  return director_.getGameTime();
}

void Autoplayer::then(std::string name, double limit, std::function<bool()> run) {
  steps_.push_back({std::move(name), limit, std::move(run)});
}

void Autoplayer::waitSeconds(std::string name, double seconds) {
  // The deadline is set on the step's first run, not while planning, and is shared so that it
  // lasts between runs. With 2.3 s and a first run at 10.0, the step is done from 12.3 on.
  auto until = std::make_shared<double>(-1.0);
  then(std::move(name), seconds + 1.0, [this, until, seconds] {
    if (*until < 0) *until = now() + seconds;
    return now() >= *until;
  });
}

void Autoplayer::tap(Vec2 p) {
  press(p);
  lift();
}

void Autoplayer::press(Vec2 p) {
  // There is one finger, so one still down is lifted before it goes down elsewhere.
  if (fingerAt_) lift();
  input_.fingerDown(director_.designToView(p));
  fingerAt_ = p;
  ++touches_;
}

void Autoplayer::move(Vec2 p) {
  // The planner works in design coordinates and the sink in window pixels, so each point is
  // converted on its way out.
  input_.fingerMove(director_.designToView(p));
  fingerAt_ = p;
  ++moves_;
}

void Autoplayer::lift() {
  if (!fingerAt_) return;
  // Lifts where the finger last was, so the release adds no movement of its own.
  input_.fingerUp(director_.designToView(*fingerAt_));
  fingerAt_.reset();
}

void Autoplayer::plan(int cars) {
  then("main screen shows", kScreenLimit,
       [this] { return currentScreen<game::Main_screen>(director_) != nullptr; });
  waitSeconds("main screen listens", kMenuSettle);
  then("tap Play", 1.0, [this] {
    tap(centreOnScreen(currentScreen<game::Main_screen>(director_)->playButton));
    return true;
  });
  for (int car = 1; car <= cars; ++car) planCar(car);
  then("summary", 1.0, [] { return true; });
}

void Autoplayer::planCar(int car) {
  const std::string name = "car " + std::to_string(car) + ": ";
  // Cars are named from 1 but indexed from 0: car 3 is thumb 2.
  const int position = car - 1;
  then(name + "car choice screen shows", kScreenLimit + 6.0,
       [this] { return currentScreen<game::LevelScreen>(director_) != nullptr; });
  waitSeconds(name + "car choice screen listens", kMenuSettle);
  then(name + "car in the middle", 20.0, [this, position] {
    auto* level = currentScreen<game::LevelScreen>(director_);
    if (!level) return false;
    if (level->thumbIndex == position) return true;
    // Tap for the next car only once the background has stopped moving; otherwise one tap would
    // follow another on every frame of the slide.
    if (level->background->getNumberOfRunningActions() == 0) tap(centreOnScreen(level->nextButton));
    return false;
  });
  // Game time of the last request for this car's video; negative means none yet.
  auto askedAt = std::make_shared<double>(-1.0);
  then(name + "unlocked", 60.0, [this, position, askedAt] {
    auto* level = currentScreen<game::LevelScreen>(director_);
    if (!level) return false;
    if (!level->videoBadge[position]->isVisible()) return true;
    // Ask for the video, then give the video time to play before asking again.
    const bool idle = level->background->getNumberOfRunningActions() == 0;
    // Asked at 20.0, it asks again only after 32.0 if the badge still shows, so the 60 s limit
    // leaves room for several tries.
    if (idle && (*askedAt < 0 || now() - *askedAt > kVideoPatience)) {
      tap(centreOnScreen(level->thumb[position]));
      *askedAt = now();
    }
    return false;
  });
  then(name + "tap the car", 5.0, [this, position] {
    auto* level = currentScreen<game::LevelScreen>(director_);
    if (!level || level->background->getNumberOfRunningActions() != 0) return false;
    tap(centreOnScreen(level->thumb[position]));
    return true;
  });
  then(name + "wash screen shows", kScreenLimit,
       [this] { return currentScreen<game::WashView>(director_) != nullptr; });
  waitSeconds(name + "car drives into the wash", kPlaySettle);
  // The tools are used strictly in index order, one step each.
  for (int tool = 0; tool < game::PlayScreen::kToolCount; ++tool) planPlayScreenTool(true, tool);
  then(name + "repair screen shows", kScreenLimit,
       [this] { return currentScreen<game::RepairView>(director_) != nullptr; });
  waitSeconds(name + "car drives into the repair", kPlaySettle);
  for (int tool = 0; tool < game::PlayScreen::kToolCount; ++tool) planPlayScreenTool(false, tool);
  then(name + "back at the car choice screen", kScreenLimit,
       [this] { return currentScreen<game::LevelScreen>(director_) != nullptr; });
  then(name + "done", 1.0, [this] {
    ++carsPlayed_;
    return true;
  });
}

void Autoplayer::planPlayScreenTool(bool wash, int tool) {
  const std::string name = std::string(wash ? "wash" : "repair") + " tool " + std::to_string(tool);
  then(name, kToolLimit, [this, wash, tool]() -> bool {
    game::PlayScreen* screen =
        wash ? static_cast<game::PlayScreen*>(currentScreen<game::WashView>(director_))
             : static_cast<game::PlayScreen*>(currentScreen<game::RepairView>(director_));
    if (!screen) return false;
    // With no finger down, the tool is either done, waiting to be free, or about to be picked. A
    // tool let go before it was done is therefore picked again, until the time limit.
    if (!fingerAt_) {
      if (screen->toolDone[tool]) {
        ++toolsUsed_;
        return true;
      }
      if (!screen->canPickTool() || !isFree(screen->toolSprite[tool])) return false;
      press(centreOnScreen(screen->toolSprite[tool]));
      strokeFrame_ = 0;
      // These tools work without rubbing: the finger is lifted at once, and later frames just wait
      // for toolDone.
      if (wash && isAutomaticWashTool(tool)) lift();
      return false;
    }
    // In hand: rub until the tool leaves the hand by itself or has nothing left to do.
    const auto next = !screen->toolPicked ? std::nullopt
                      : wash ? washStroke(*currentScreen<game::WashView>(director_), tool, strokeFrame_)
                             : repairStroke(*screen, tool, strokeFrame_);
    // Counted even when no stroke came back; it restarts at 0 with each press, so every pick
    // begins the same rubbing pattern.
    ++strokeFrame_;
    if (next) {
      move(*next);
    } else {
      // The tool has left the hand or has nothing left to rub. The next frame checks toolDone.
      lift();
    }
    return false;
  });
}

void Autoplayer::beforeFrame() {
  if (state_ != State::Playing) return;
  if (steps_.empty()) {
    state_ = State::Finished;
    return;
  }
  Step& step = steps_.front();
  // Zero means the step has not started, so its time limit runs from its first frame at the front
  // of the queue, not from launch.
  if (stepStarted_ <= 0.0) stepStarted_ = now();
  if (step.run()) {
    if (std::getenv("AUTOPLAY_TRACE"))
      std::fprintf(stderr, "autoplay step done at %.2f: %s\n", now(), step.name.c_str());
    steps_.pop_front();
    stepStarted_ = 0.0;
    if (steps_.empty()) state_ = State::Finished;
    return;
  }
  // Checked after the run, so a step that succeeds on a late frame still counts. With a limit of
  // 15 s and a start at 2.0, it fails on the first unsuccessful frame after 17.0.
  if (now() - stepStarted_ > step.limit) {
    // Leaves no finger held down in the game once the play has stopped.
    lift();
    state_ = State::Failed;
    failedStep_ = step.name;
  }
}

std::string Autoplayer::summary() const {
  char line[200];
  std::snprintf(line, sizeof line,
                "autoplay: %d cars washed and repaired, %d tools, %d touches, %d moves, %.1f s", carsPlayed_,
                toolsUsed_, touches_, moves_, now());
  return line;
}

}  // namespace host::autoplay
