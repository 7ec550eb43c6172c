// What the grown-up gate asks: three digits named in words ("Tap seven, then
// two, then nine"), each drawn on its own from 0-9 (so whatever key a child
// lifts its finger from, it is the asked one with chance 1/10), over a keypad
// of the ten digits in a shuffled order. Both come fresh from the dice.
#pragma once

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace host::standin {

class GrownUpTask {
 public:
  static constexpr int kDigitsAsked = 3;

  explicit GrownUpTask(std::mt19937& dice);

  // "Tap seven, then two, then nine".
  std::string instruction() const;
  const std::vector<int>& digitsAsked() const { return asked_; }
  // The digit on each key, left to right, top row first.
  const std::array<int, 10>& keypad() const { return keypad_; }
  int digitsEntered() const { return entered_; }
  // The digit to tap now (the last one once all are entered).
  int nextDigit() const { return asked_[size_t(std::min(entered_, kDigitsAsked - 1))]; }

  enum class Answer { Right, Done, Wrong };
  // One key tapped: Right while more are to come, Done after the last one.
  // After Wrong or Done the task takes no more keys (every answer is Wrong).
  Answer enter(int digit);

 private:
  std::vector<int> asked_;
  std::array<int, 10> keypad_{};
  int entered_ = 0;
  bool over_ = false;
};

}  // namespace host::standin
