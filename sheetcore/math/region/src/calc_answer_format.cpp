// The result format an evaluation's answer is shown in.
#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace calc_answer_format {

// The OVALUE below the evaluation, or null.
const tree* ovalue_of(const tree* top) {
  if (top == nullptr || (top->NTYPE() != nw::COMPUTE && top->NTYPE() != nw::SOLVE)) return nullptr;
  const tree* v = top->right;
  return v != nullptr && v->NTYPE() == nw::OVALUE ? v : nullptr;
}

}  // namespace calc_answer_format

NumericalFormat eqRegion::answer_format() const {
  NumericalFormat format = doc_ != nullptr ? doc_->settings().format : NumericalFormat();
  // The evaluation's own packed format keeps the worksheet's zero tolerance and dimension letter.
  const tree* ovalue = calc_answer_format::ovalue_of(topNode());
  if (ovalue != nullptr && ovalue->font_style != 0) format.SetFormat(static_cast<uint32_t>(ovalue->font_style));
  return format;
}

void eqRegion::OnNotifyGlobalNumericalFormatChange() {
  const tree* top = topNode();
  if (top == nullptr || top->NTYPE() != nw::COMPUTE || GetUnitedAnswer() == nullptr || erron()) return;
  const tree* ovalue = calc_answer_format::ovalue_of(top);
  if (ovalue == nullptr || ovalue->left == nullptr || ovalue->left->NTYPE() != nw::ODISP) return;
  drop_cached_picture();
  BuildDisplayTree();
  or_status(DISPLAY_CHANGED);
  pack_and_invalidate(0);
}
