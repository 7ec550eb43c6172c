// The built-in player. From launch it plays the whole game as a child would:
// through the splash and the main screen to the car choice, then every car in
// turn (asking for the rewarded video where a car is locked), every wash tool
// and every repair tool, until the car choice screen is back after the last
// car. Its fingers go through an InputSink, so the game sees ordinary touches.
//
// The host calls beforeFrame() once a frame, before the engine's frame. The
// play is a list of steps; each step has a name and a time limit in game
// seconds, and a step that runs out of time ends the play as failed.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/math.h"
#include "host/autoplay/input_sink.h"

namespace engine {
class Director;
}

namespace host::autoplay {

class Autoplayer {
 public:
  enum class State { Playing, Finished, Failed };

  // Plays the game that runs on the director.
  Autoplayer(engine::Director& director, InputSink& input, int cars = 5);

  void beforeFrame();
  State state() const { return state_; }
  // The step that did not happen in time.
  const std::string& failedStep() const { return failedStep_; }
  // One line: cars played, tools used, touches, game time.
  std::string summary() const;

 private:
  struct Step {
    std::string name;
    double limit;
    std::function<bool()> run;  // true when the step is done
  };

  void plan(int cars);
  void then(std::string name, double limit, std::function<bool()> run);
  void waitSeconds(std::string name, double seconds);
  void tap(engine::Vec2 design);
  void press(engine::Vec2 design);
  void move(engine::Vec2 design);
  void lift();
  void planCar(int car);
  void planPlayScreenTool(bool wash, int tool);

  // The game clock.
  double now() const;

  engine::Director& director_;
  InputSink& input_;
  std::deque<Step> steps_;
  double stepStarted_ = 0.0;
  State state_ = State::Playing;
  std::string failedStep_;
  std::optional<engine::Vec2> fingerAt_;
  int touches_ = 0;
  int moves_ = 0;
  int toolsUsed_ = 0;
  int carsPlayed_ = 0;
  // Frames the current tool has been in hand, for the strokes.
  int strokeFrame_ = 0;
};

}  // namespace host::autoplay
