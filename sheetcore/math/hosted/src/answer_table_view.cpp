// The output table control hosted in an answer's table slot: made for the first table, kept for
// later answers, given the worksheet's ORIGIN at the region and the numerical answer.
#include <string>

#include "sheetcore/document.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "values/allocator.h"
#include "values/engine_callback.h"

namespace answer_table_view {

constexpr const char* kOutputTableClass = "Loomwork.Inspector2.OCX";

CLWItem* table_control(tree* slot) {
  auto* item = dynamic_cast<CLWEqItem*>(GetEqItem(slot->left));
  return item != nullptr ? item->component_item() : nullptr;
}

}  // namespace answer_table_view

bool eqRegion::build_table_view(tree* display, tree* slot, int origin) {
  using namespace answer_table_view;
  if (slot == nullptr) {
    docDocument* doc = document();
    tree* leaf = buynullo();
    slot = buynode(nw::OPHOLDER);
    tree* units = buynullo();
    if (doc == nullptr || doc->framework() == nullptr || leaf == nullptr || slot == nullptr || units == nullptr) {
      for (tree* t : {leaf, slot, units}) selltree(t);
      return false;
    }
    slot->hangLeft(leaf);
    slot->hangRight(units);
    if (host_new_control(this, leaf, doc->framework(), kOutputTableClass) == nullptr) {
      selltree(slot);
      return false;
    }
  }
  if (tree* old = display->right) {
    old->parent = nullptr;
    display->right = nullptr;
    selltree(old);
  }
  display->hangRight(slot);
  slot->clrAttr(nattr::HIDDEN);
  const bool units_shown = put_table_units(slot);
  CLWItem* control = table_control(slot);
  if (control == nullptr) return false;
  control->set_property("Origin", std::to_string(origin));
  // The control's step shows the value it receives; it ends before Eval answers.
  if (ITsxComponent* evaluator = control->evaluator(); evaluator != nullptr && allocator() != nullptr) {
    sAnyval* inputs[1] = {GetNumericalAnswer()};
    sAnyval* shown = nullptr;
    XfnCallContext context{allocator(), nullptr};
    evaluator->Eval(&context, 1, inputs, &shown);
  }
  return units_shown;
}
