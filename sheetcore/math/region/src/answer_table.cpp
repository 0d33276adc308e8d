// A matrix answer shown as a scrolling table: the output table control hosted in the answer's
// table slot, given the numerical answer and the worksheet's ORIGIN at the region, with row and
// column numbers counted from it.
#include <cmath>
#include <string>

#include "display/numerical_format.h"
#include "sheetcore/document.h"
#include "sheetmath/answer_display.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_item.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "values/allocator.h"
#include "values/engine_callback.h"
#include "values/engine_server.h"
#include "values/views.h"

namespace answer_table {

constexpr int kLargestShownAsMatrix = 9;
constexpr double kOriginReach = 16000000;
enum MatrixStyle : int { kAutomatic = 0, kAlwaysMatrix = 1, kAlwaysTable = 2 };

// The first half of a pair, or the first element of a list.
const sAnyval* first_part(const sAnyval* v) {
  if (v == nullptr || is_pseudo_pointer(v)) return nullptr;
  if (v->type == APair || v->type == UnitedValue) return reinterpret_cast<const sPair*>(v)->_first;
  if (v->type == List) {
    const sCons* c = reinterpret_cast<const sList*>(v)->_list;
    return c != nullptr ? c->_hd : nullptr;
  }
  return v;
}

int whole_origin(const sAnyval* v) {
  v = first_part(v);
  if (v == nullptr || is_pseudo_pointer(v) || v->type != Num) return 0;
  const auto* number = reinterpret_cast<const sComplex*>(v);
  const double re = number->data.rp;
  if (number->data.ip != 0 || !std::isfinite(re) || std::fabs(re) > kOriginReach) return 0;
  const double whole = std::round(re);
  return std::fabs(re - whole) <= 1e-10 ? static_cast<int>(whole) : 0;
}

// The evaluation's answer display: COMPUTE(expression, OVALUE(ODISP, units)).
tree* answer_display(tree* top) {
  if (top == nullptr || top->NTYPE() != nw::COMPUTE || top->right == nullptr || top->right->NTYPE() != nw::OVALUE)
    return nullptr;
  tree* display = top->right->left;
  return display != nullptr && display->NTYPE() == nw::ODISP ? display : nullptr;
}

// The table slot of a display when it holds a control: OPHOLDER(control leaf, units).
bool holds_table(const tree* slot) {
  return slot != nullptr && slot->NTYPE() == nw::OPHOLDER && slot->left != nullptr && slot->left->NTYPE() == nw::GUI &&
         GetEqItem(slot->left) != nullptr;
}

// A unit value with a power that is not zero.
bool has_unit_powers(const sAnyval* v) {
  if (v == nullptr || is_pseudo_pointer(v) || v->type != Unit) return false;
  for (double power : reinterpret_cast<const sUnit*>(v)->_powers.dims)
    if (power != 0.0) return true;
  return false;
}

}  // namespace answer_table

bool eqRegion::ShouldViewAsTable() {
  using namespace answer_table;
  const tree* top = topNode();
  // Only an evaluation's answer has a table slot.
  if (top == nullptr || top->NTYPE() != nw::COMPUTE) return view_as_table_ != 0;
  const sAnyval* a = GetNumericalAnswer();
  if (a == nullptr || is_pseudo_pointer(a)) {
    if ((get_status() & ANSWER_DUE) == 0) view_as_table_ = 0;
    return view_as_table_ != 0;
  }
  if (a->type != Mat) {
    view_as_table_ = 0;
    return false;
  }
  const auto* m = reinterpret_cast<const sMatrix*>(a);
  const bool flagged = (m->_flags & kAnswerTableFlag) != 0;
  const bool large = m->data.dims[0] > kLargestShownAsMatrix || m->data.dims[1] > kLargestShownAsMatrix;
  const tree* ovalue = top != nullptr ? top->right : nullptr;
  const bool own_format = ovalue != nullptr && ovalue->NTYPE() == nw::OVALUE && ovalue->font_style != 0;
  const int style = static_cast<int>(answer_format().GetViewAsMatrix());
  bool table = false;
  if (own_format)
    table = style == kAlwaysTable || (style != kAlwaysMatrix && (flagged || large));
  else
    table = flagged || style == kAlwaysTable || (style != kAlwaysMatrix && large);
  view_as_table_ = table ? 1 : 0;
  return table;
}

int eqRegion::answer_origin() const {
  ICEngServer2* engine = get_compute_engine();
  void* made = nullptr;
  if (engine == nullptr || FAILED(engine->QueryInterface(IBuiltInEx::iid, &made)) || made == nullptr) return 0;
  auto* builtins = static_cast<IBuiltInEx*>(made);
  sAnyval* value = nullptr;
  const HRESULT hr = builtins->GetVariableAt(static_cast<int32_t>(engine_handle), "ORIGIN", &value);
  builtins->Release();
  return hr == S_OK ? answer_table::whole_origin(value) : 0;
}

bool eqRegion::show_answer_table() {
  using namespace answer_table;
  // The control of the last table is kept for the new answer.
  tree* slot = nullptr;
  if (tree* old = answer_display(topNode()); old != nullptr && holds_table(old->right)) {
    slot = old->right;
    slot->parent = nullptr;
    old->right = nullptr;
  }
  tree* value = buynullo();
  if (value == nullptr) {
    selltree(slot);
    return false;
  }
  value->setAttr(nattr::HIDDEN);
  put_answer_tree(value);
  tree* display = answer_display(topNode());
  if (display == nullptr) {
    selltree(slot);
    return false;
  }
  // Showing an answer is no change of the worksheet: the control made and filled for it would
  // otherwise mark the worksheet changed.
  docDocument* doc = document();
  const bool was_changed = doc != nullptr && doc->is_changed();
  const bool shown = build_table_view(display, slot, answer_origin());
  if (doc != nullptr && !was_changed) doc->document_changed(0);
  return shown;
}

bool eqRegion::put_table_units(tree* slot) {
  // The answer's units stand beside the table, in the worksheet's unit system; a unitless
  // answer keeps a hidden placeholder there.
  tree* shown = nullptr;
  const char* failure = nullptr;
  const sAnyval* units = GetUnitAnswer();
  const bool has_units = answer_table::has_unit_powers(units);
  if (ItsAllocator* gc = allocator(); has_units && gc != nullptr) {
    NumericalFormat format = answer_format();
    const AnswerDocument where{get_compute_engine(), gc, doc_ != nullptr ? &doc_->settings().dims : nullptr, nullptr};
    const bovStruct built = build_ovalue_answer(reinterpret_cast<const Anyval*>(units), where, &format);
    shown = built.node;
    failure = built.text;
  }
  if (shown == nullptr) shown = buynullo();
  if (shown == nullptr) return false;
  if (tree* old = slot->right) {
    if (current_ != nullptr && tree_contains(old, current_)) current_ = slot;
    old->parent = nullptr;
    slot->right = nullptr;
    selltree(old);
  }
  slot->hangRight(shown);
  if (!has_units || failure != nullptr) shown->setAttr(nattr::HIDDEN);
  else shown->clrAttr(nattr::HIDDEN);
  if (failure != nullptr) HandleError(failure);
  return failure == nullptr;
}
