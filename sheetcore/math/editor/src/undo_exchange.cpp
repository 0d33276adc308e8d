// Undo and redo of an equation edit: the region's expression exchanged for a recorded one,
// and the compile flag of the equation.
#include "interp_shared.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/eq_undo_recorder.h"
#include "sheetmath/equation_commands.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

void eqRegion::exchange_undo_tree(int redraw, const tree* recorded, int index) {
  if (recorded == nullptr) return;
  or_status(CHANGED | UNITS_CHANGED);
  const tree* source = recorded;
  while (source != nullptr && (source->kind() == nk::SERROR || source->kind() == nk::NERROR)) source = source->right;
  tree* top = topNode();
  if (source == nullptr || top == nullptr) return;
  tree* copy = copytree(source);
  if (copy == nullptr) return;
  BlowAwayOldAnswer();
  // The error blames a node of the tree that goes; the next calculation says whether the tree
  // taken back is in error.
  remerr();
  top = topNode();
  mark().clear();
  const bool lone = copy->left == nullptr && copy->right == nullptr && copy->kind() != nk::NAME;
  if (undo_recorder_ != nullptr && undo_paused_ == 0)
    undo_recorder_->record(top, cursor_stream().current_index(), lone ? 1 : 0);
  replace_tree_by_tree(top, copy);
  forget_tree_links();
  handles_.clear();
  selltree(top);
  if (lone) {
    // An empty equation: the delete key tidies what is left.
    set_delete_state(1);
    setCurrentNode(copy);
    cursor_stream().rebuild(get_eqn(), copy);
    pause_undo(true);
    delete_cmd(CMD_DELETE);
    pause_undo(false);
  } else {
    eqCursorStream& s = cursor_stream();
    s.rebuild(get_eqn(), nullptr);
    tree* at = index >= 0 && index < s.count() ? s.stop(index) : nullptr;
    if (at == nullptr) at = copy;
    setCurrentNode(at);
    s.set_current(at);
    setCursorBox(at, at->position);
  }
  SetFlag(topNode() != nullptr && topNode()->kind() != nk::NULLO ? 0u : 1u, 0x1u);
  if (redraw != 0) pack_and_invalidate(0);
}

bool eqRegion::get_compile_flag() const { return get_eqn() != nullptr && get_eqn()->option_value != 0; }

void eqRegion::CompileEquation() {
  tree* root = get_eqn();
  if (root == nullptr) return;
  if (root->option_value != 0) {
    root->option_value = 0;
    or_status(ANSWER_DUE);
  } else {
    root->option_value = 1;
  }
}
