#include "sheetdialogs/eval_style_model.h"

namespace {

enum EvalStyleByte { kInPlaceByte = 0, kCommentByte = 1, kBelowByte = 2, kOpenSpaceByte = 3 };

}  // namespace

EvalStyleModel::EvalStyleModel(const uint8_t (&options)[4])
    : in_place(options[kInPlaceByte] != 0), show_comments(options[kCommentByte] != 0) {
  if (options[kBelowByte] == 0) position = beside;
  else position = options[kOpenSpaceByte] != 0 ? below_open : below;
}

void EvalStyleModel::apply(uint8_t (&options)[4]) const {
  options[kInPlaceByte] = in_place ? 1 : 0;
  options[kCommentByte] = show_comments ? 1 : 0;
  if (position == beside) {
    options[kBelowByte] = 0;
    return;
  }
  options[kBelowByte] = 1;
  options[kOpenSpaceByte] = position == below_open ? 1 : 0;
}
