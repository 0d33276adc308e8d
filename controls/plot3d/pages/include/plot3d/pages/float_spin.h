// The spin button of a floating-point edit: each step moves the edit's number by a fixed
// fraction of a range and writes it back with a precision that fits the step.
#pragma once

#include <optional>
#include <string>

namespace plot3d::pages {

class FloatSpin {
 public:
  float lowerLimit = 0.1f;
  float upperLimit = 10.0f;

  int divisions() const { return divisions_; }
  // A value of 0 or below is ignored; the spin's position range becomes 0..value.
  void set_divisions(int value) {
    if (value > 0) divisions_ = value;
  }
  double step() const { return (static_cast<double>(upperLimit) - lowerLimit) / divisions_; }

  struct Step {
    std::string text;  // the edit's new text
    int position;      // the spin's new position
  };
  // One click of `delta` steps from `position` with the edit's text; none without an edit. A
  // text that is no number gives the value of the position, unclamped, and keeps the position.
  std::optional<Step> delta(int position, int delta, const std::optional<std::string>& edit_text) const;

  // The text of a value at the precision the step gives.
  std::string format(double value) const;

 private:
  int divisions_ = 100;
};

}  // namespace plot3d::pages
