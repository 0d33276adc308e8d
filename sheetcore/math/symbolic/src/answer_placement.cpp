// Where a symbolic answer goes: in place of the selection or of the whole expression, or into
// a new math region below or beside the equation, after a comment naming the operation.
#include <string>

#include "draw/graphics_context.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/eq_undo_recorder.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/symbolic_menu.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

bool is_operator(const tree* t) { return (t->type & (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND)) != 0; }

// `replacement` takes `old`'s place as an operand of its parent, in brackets when it binds more
// loosely than the parent operator; `old` is unlinked, not freed.
void substitute_operand(tree* old, tree* replacement) {
  tree* parent = old->parent;
  if (parent == nullptr) return;
  tree* put = replacement;
  const bool both_operands = (parent->type & (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND)) ==
                             (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND);
  if (both_operands && is_operator(replacement) && kind_of(replacement->type) != kind_of(CLOSED_PARENS) &&
      precedence_of(parent->type) > precedence_of(replacement->type)) {
    if (tree* parens = buynode(CLOSED_PARENS)) {
      parens->hangRight(replacement);
      put = parens;
    }
  }
  if (parent->left == old) parent->hangLeft(put);
  else parent->hangRight(put);
  old->parent = nullptr;
}

// Moves a region so that its top-left corner is at `at`, its align point along.
void move_top_left_to(docRegion* r, shpPoint at) {
  shpBox b = r->getBox();
  b.translate({at.x - b.left(), at.y - b.top()});
  r->setBox(b);
}

}  // namespace

void SymbolicMenu::place(eqRegion* region, tree* selected, tree* answer, bool result_for_selection, int command) {
  if (options.in_place != 0) place_in_region(region, selected, answer, result_for_selection);
  else place_new_regions(region, selected, answer, result_for_selection, command);
}

void SymbolicMenu::place_in_region(eqRegion* region, tree* selected, tree* answer, bool result_for_selection) {
  tree* root = region->get_eqn();
  tree* replaced = result_for_selection ? selected : root->right;
  if (replaced == nullptr || replaced->parent == nullptr) {
    selltree(answer);
    return;
  }
  // The region gets its earlier expression back in one step.
  record_equation_edit(*region, region->topNode(), 0);
  substitute_operand(replaced, answer);
  if (region->getCurrentNode() != nullptr && region->getCurrentNode() == replaced) region->setCurrentNode(nullptr);
  selltree(replaced);
  region->setCurrentNode(answer);
  region->or_status(eqRegion::CHANGED);
  region->drop_cached_picture();
  if (layout_ != nullptr) region->pack(layout_);
  region->pack_and_invalidate(0);
  doc_.document_changed(1);
}

void SymbolicMenu::place_new_regions(eqRegion* region, tree* selected, tree* answer, bool result_for_selection,
                                     int command) {
  tree* root = region->get_eqn();
  tree* shown = answer;
  if (result_for_selection && selected != root->right) {
    // The whole expression with the answer in the selection's place; the region keeps its own.
    tree* parent = selected->parent;
    if (parent == nullptr) {
      selltree(answer);
      return;
    }
    const bool on_left = parent->left == selected;
    substitute_operand(selected, answer);
    tree* put = on_left ? parent->left : parent->right;  // the answer, maybe in brackets
    shown = copytree(root->right);
    if (on_left) parent->hangLeft(selected);
    else parent->hangRight(selected);
    put->parent = nullptr;
    selltree(put);
    if (shown == nullptr) return;
    shown->parent = nullptr;
  }

  const shpBox b = region->getBox();
  const int g = screen_pixels_per_inch / 4;
  const bool below = options.vertical != 0;
  TextRegion* comment = nullptr;
  if (options.show_comments != 0) {
    comment = RegionObj<TextRegion>::create();
    if (comment != nullptr) {
      const std::string text = maple_yield_string(command);
      comment->insert_text(text);
      const int width = layout_ != nullptr ? layout_->CurrentTextWidth(text.c_str(), static_cast<int>(text.size()))
                                           : static_cast<int>(text.size()) * doc_.grid().x;
      const int height = layout_ != nullptr ? layout_->CharPixelsHigh() : 2 * doc_.grid().y;
      const shpPoint at = below ? shpPoint{b.left(), b.bottom() + g} : shpPoint{b.right() + g, b.top()};
      comment->setBox(shpBox(at.x, at.y, at.x + width, at.y + height, at.x, at.y + height));
    }
  }
  auto* math = RegionObj<eqRegion>::create();
  if (math == nullptr) {
    selltree(shown);
    if (comment != nullptr) comment->destroy();
    return;
  }
  math->Attach(&doc_);
  math->set_expression(shown);
  math->setBox(shpBox(0, 0, 0, 0, 0, 0));
  if (layout_ != nullptr) math->pack(layout_);
  shpPoint at;
  if (below) at = {b.left(), (comment != nullptr ? comment->getBox().bottom() : b.bottom()) + g};
  else at = {(comment != nullptr ? comment->getBox().right() : b.right()) + g, b.top()};
  move_top_left_to(math, at);

  // The space and the new regions are one undo step.
  UndoUnits* undo = undo_manager_of(doc_);
  if (undo != nullptr) undo->Open("CSymbolicEvalUndoUnit");
  if (below && options.open_space != 0) {
    int lines = g + math->getBox().height();
    if (comment != nullptr) lines += comment->getBox().height() + g;
    if (doc_.insert_or_delete_lines(lines, b.bottom()) == 0 && undo != nullptr)
      undo->Add(create_lines_undo_unit(doc_, true, lines, b.bottom()));
  }
  for (docRegion* made : {static_cast<docRegion*>(comment), static_cast<docRegion*>(math)}) {
    if (made == nullptr) continue;
    doc_.insert_region(made, 1, true, false);
    if (undo != nullptr) undo->Add(create_rgn_create_undo_unit(doc_, *made));
  }
  if (undo != nullptr) undo->Close(true);
  comment_ = comment;
  answer_region_ = math;
  doc_.document_changed(1);
}
