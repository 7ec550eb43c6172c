/*
 * Draws the asked digits and the shuffled keypad once, at construction, then judges each tap
 * against the next asked digit until a wrong tap or the last right one ends the task.
 */
#include "host/standin/grown_up_task.h"

#include <algorithm>
#include <numeric>

namespace host::standin {
namespace {

const char* const kDigitWords[10] = {"zero", "one", "two",   "three", "four",
                                     "five", "six", "seven", "eight", "nine"};

}  // namespace

GrownUpTask::GrownUpTask(std::mt19937& dice) {
  std::uniform_int_distribution<int> digit(0, 9);
  for (int i = 0; i < kDigitsAsked; ++i) asked_.push_back(digit(dice));
  std::iota(keypad_.begin(), keypad_.end(), 0);
  std::shuffle(keypad_.begin(), keypad_.end(), dice);
}

std::string GrownUpTask::instruction() const {
  std::string text = "Tap";
  for (size_t i = 0; i < asked_.size(); ++i) {
    text += i == 0 ? " " : ", then ";
    text += kDigitWords[asked_[i]];
  }
  return text;
}

GrownUpTask::Answer GrownUpTask::enter(int digit) {
  // over_ is tested first: after the last right tap entered_ is 3, and asked_[3] would be past the
  // end.
  if (over_ || digit != asked_[size_t(entered_)]) {
    over_ = true;
    return Answer::Wrong;
  }
  ++entered_;
  over_ = entered_ == kDigitsAsked;
  return over_ ? Answer::Done : Answer::Right;
}

}  // namespace host::standin
