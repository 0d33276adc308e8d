// The evaluation style dialog without widgets: where symbolic answers go, over the worksheet's
// four option bytes (in place, after a comment, below the equation, with space opened).
#pragma once

#include <cstdint>

class docDocument;

class EvalStyleModel {
 public:
  // Radio positions: below with space opened, below without it, beside the equation.
  enum Position { below_open = 0, below = 1, beside = 2 };

  explicit EvalStyleModel(const uint8_t (&options)[4]);
  // The worksheet's own options.
  explicit EvalStyleModel(const docDocument& doc);

  // While the answer replaces the expression, the comment check and the radios are disabled
  // (their values are still written on OK).
  bool others_enabled() const { return !in_place; }
  // OK: the choices into the option bytes. "beside" leaves the space byte as it was.
  void apply(uint8_t (&options)[4]) const;

  bool in_place = false;
  bool show_comments = false;
  int position = below_open;
};

// OK over a worksheet: the options are saved with it, so a change marks it changed.
void apply_eval_style(const EvalStyleModel& model, docDocument& doc);
