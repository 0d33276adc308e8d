// Entering and leaving an equation, and the commands that calculate one region.
#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_item.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

int eqRegion::enter(int x, int y, int how) {
  docRegion::enter(x, y, how);
  active = 1;
  mark().clear();
  if (how == 1 || how == 2) {
    // The main expression: the top node below the root and its error marks.
    if (tree* node = topNode()) {
      setCurrentNode(node);
      node->position = how == 1 ? POS_LEFT_END : POS_RIGHT_END;
      cursor_stream().rebuild(get_eqn(), node);
    }
  }
  invalidate_window_rect(0);
  return 1;
}

void eqRegion::leave() {
  // The node under the cursor is left first: an active hosted control is deactivated.
  if (tree* current = getCurrentNode()) node_leave(current);
  invalidate_window_rect(1);
  forget_prompt();
  active = 0;
  mark().clear();
  docRegion::leave();
  if (!send_changes()) return;
  setInsmod(0);
  tree_fixup();
  pack_and_invalidate(0);
}

bool eqRegion::send_changes() {
  const uint32_t status = get_status();
  docDocument* doc = document();
  ICEngServer2* engine = doc != nullptr ? doc->engine() : nullptr;
  if (engine == nullptr) return false;
  // A region typed in free space reaches the engine with its first content.
  if (engine_handle == -3 && !empty_region())
    insert_into_compute_list(doc);
  else
    UpdateToComputeEngine(engine);
  if ((status & (CHANGED | UNITS_CHANGED)) != 0 && get_inhibit() == 0 && !doc->get_inhibit() && !is_interrupted())
    doc->answer_cycle().fetch(*this);
  return true;
}

void eqRegion::Toggle() {
  const bool enabling = get_inhibit() != 0;
  set_inhibit(!enabling);
  if (enabling && get_eqn() != nullptr) get_eqn()->option_value = get_eqn()->option_value != 0 ? 0 : 1;
  Update();
  if (get_inhibit() == 0) fetch_answer();
  invalidate_self(1);
}

void eqRegion::tsCalculate() {
  if (doc_ != nullptr) doc_->clear_all_interrupted_flags();
  UpdateGetAnswerInvalidate();
}

bool eqRegion::can_interrupt() const {
  const tree* top = topNode();
  if (top == nullptr) return false;
  const uint32_t t = top->NTYPE();
  return t == nw::DEFINE || t == nw::COMPUTE || t == nw::SOLVE;
}

tree* eqRegion::get_top_unit_placeholder_tree() const {
  tree* root = get_eqn();
  return root != nullptr ? root->get_top_unit_placeholder_tree() : nullptr;
}
