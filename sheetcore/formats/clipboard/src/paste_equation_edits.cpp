// Pasting into an equation: a tree in place of a node, a value in place of a placeholder, text
// into a string node. Each edit is recorded as one equation undo unit and sent to the engine.
#include <cstring>

#include "clipboard/clipboard_formats.h"
#include "clipboard/paste_primitives.h"
#include "treeserial/storage_objects.h"
#include "display/numerical_format.h"
#include "sheetcore/document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/undo_suspension.h"
#include "sheetmath/answer_display.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/eq_undo_recorder.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/pasted_values.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "value_tree_pasting.h"

namespace {

bool belongs_to(const eqRegion& eq, const tree* node) {
  for (const tree* t = node; t != nullptr; t = t->parent)
    if (t == eq.get_eqn()) return true;
  return false;
}

// Puts `replacement` in `old`'s place and frees `old`; false, with both as they were, when
// `old` is not a node of the equation that can be replaced.
bool replace_in(eqRegion& eq, tree* old, tree* replacement) {
  if (old == nullptr || old->parent == nullptr || !belongs_to(eq, old)) return false;
  tree* parent = old->parent;
  eq.replaceNode(old, replacement);
  if (replacement->parent != parent) {
    old->parent = parent;
    return false;
  }
  selltree(old);
  return true;
}

// The equation as it stands before an edit, for its undo step; freed with the object.
class EquationBefore {
 public:
  explicit EquationBefore(const eqRegion& eq) : top_(eq.topNode() != nullptr ? copytree(eq.topNode()) : nullptr) {}
  ~EquationBefore() {
    if (top_ != nullptr) selltree(top_);
  }
  EquationBefore(const EquationBefore&) = delete;
  EquationBefore& operator=(const EquationBefore&) = delete;
  const tree* top() const { return top_; }

 private:
  tree* top_;
};

void finish_edit(docDocument& doc, eqRegion& eq, const EquationBefore& before) {
  // One undo step gives the equation its expression from before the paste.
  if (before.top() != nullptr) record_equation_edit(eq, before.top(), 0);
  eq.invalidate_window_rect(1);
  if (doc.engine() != nullptr) eq.UpdateToComputeEngine(doc.engine());
}

// `pasted` in `old`'s place as one edit: 1, or 0 with `pasted` freed when `old` cannot be
// replaced.
int paste_in_place(docDocument& doc, eqRegion& eq, tree* old, tree* pasted) {
  const EquationBefore before(eq);
  if (!replace_in(eq, old, pasted)) {
    selltree(pasted);
    return 0;
  }
  finish_edit(doc, eq, before);
  return 1;
}

}  // namespace

int paste_tree_into_node(docDocument& doc, const ClipDataObject& data, eqRegion& eq, tree* node) {
  const auto medium = data.GetData(clipboard_formats().tree_node, ClipMediumKind::storage);
  if (medium == nullptr) return 0;
  tree* pasted = read_tree_from_storage(*medium);
  if (pasted == nullptr) return 0;
  return paste_in_place(doc, eq, node, pasted);
}

int paste_text_as_value_into_equation(const ClipDataObject& data, docDocument& doc, eqRegion& eq, tree* placeholder) {
  const auto medium = data.GetGlobalData(CF_TEXT);
  if (medium == nullptr || doc.allocator() == nullptr || placeholder == nullptr || placeholder->NTYPE() != nw::NULLO)
    return 0;
  const std::string text = clip_text(*medium);
  if (text.empty()) return 0;
  const AnswerDocument shown_in{doc.engine(), doc.allocator(), &doc.settings().dims, nullptr};
  NumericalFormat format = doc.settings().format;
  tree* value = paste_text_as_value_tree(text.c_str(), shown_in, &format);
  if (value == nullptr) return 0;  // nothing that reads as a value: nothing pasted
  return paste_in_place(doc, eq, placeholder, value);
}

int paste_value_tree_into_equation(docDocument& doc, eqRegion& eq, tree* value) {
  if (value == nullptr) return 0;
  tree* at = eq.getCurrentNode();
  if (at == nullptr || at->NTYPE() != nw::NULLO || !belongs_to(eq, at)) {
    selltree(value);
    return 0;
  }
  const EquationBefore before(eq);
  {
    UndoRecordingPause suspended(undo_manager_of(doc));
    if (eq.paste_tree_in_NULLO(value, SIDE_RIGHT) == 0) {
      selltree(value);
      return 0;
    }
  }
  if (doc.current_region() != &eq) doc.enter_region(&eq);
  eq.pack_and_invalidate(0);
  finish_edit(doc, eq, before);
  return 1;
}

int paste_text_into_string_node(const ClipDataObject& data, docDocument& doc, eqRegion& eq, tree* node) {
  const auto medium = data.GetGlobalData(CF_TEXT);
  if (medium == nullptr || node == nullptr || !node->is_string() || !belongs_to(eq, node)) return 0;
  const std::string pasted = clip_text(*medium);
  if (pasted.empty()) return 0;
  const EquationBefore before(eq);
  set_node_text(node, (std::string(node->text_or_empty()) + pasted).c_str());
  finish_edit(doc, eq, before);
  return 1;
}

int paste_tree_into_equation(docDocument& doc, const ClipDataObject& data, eqRegion& eq) {
  tree* at = eq.getCurrentNode();
  if (at == nullptr || at->NTYPE() != nw::NULLO || !belongs_to(eq, at)) return 0;
  const auto medium = data.GetData(clipboard_formats().tree_node, ClipMediumKind::storage);
  if (medium == nullptr) return 0;
  tree* pasted = read_tree_from_storage(*medium);
  if (pasted == nullptr) return 0;
  const EquationBefore before(eq);
  {
    UndoRecordingPause suspended(undo_manager_of(doc));
    if (eq.paste_tree_in_NULLO(pasted, SIDE_RIGHT) == 0) {
      selltree(pasted);
      return 0;
    }
  }
  finish_edit(doc, eq, before);
  return 1;
}
