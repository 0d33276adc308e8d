#include "sheetdialogs/eval_style_model.h"

#include <algorithm>
#include <iterator>

#include "docfile/document_body.h"
#include "sheetcore/document.h"

namespace {

enum EvalStyleByte { kInPlaceByte = 0, kCommentByte = 1, kBelowByte = 2, kOpenSpaceByte = 3 };

}  // namespace

EvalStyleModel::EvalStyleModel(const uint8_t (&options)[4])
    : in_place(options[kInPlaceByte] != 0), show_comments(options[kCommentByte] != 0) {
  if (options[kBelowByte] == 0) position = beside;
  else position = options[kOpenSpaceByte] != 0 ? below_open : below;
}

EvalStyleModel::EvalStyleModel(const docDocument& doc) : EvalStyleModel(body_fields_of(doc).derive_options) {}

void apply_eval_style(const EvalStyleModel& model, docDocument& doc) {
  uint8_t (&options)[4] = body_fields_of(doc).derive_options;
  uint8_t before[4];
  std::copy(std::begin(options), std::end(options), before);
  model.apply(options);
  if (!std::equal(std::begin(options), std::end(options), before)) doc.document_changed(1);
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
