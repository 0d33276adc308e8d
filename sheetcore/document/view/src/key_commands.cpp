// Keys as the window hands them to a view: nudging marked regions, the crosshair kept in
// sight, and Backspace and Delete taking blank lines out of free space.
#include <algorithm>
#include <cstdio>

#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/key_entry.h"

namespace {

bool current_is_evaluation(docDocument* doc) {
  docRegion* r = doc->current_region();
  if (r == nullptr || !r->calculates()) return false;
  const auto* target = dynamic_cast<KeyTarget*>(r);
  return target != nullptr && target->top_is_evaluation();
}

shpPoint nudge_for_arrow(int code, shpPoint grid) {
  switch (code) {
    case KEY_RIGHT: return {grid.x, 0};
    case KEY_LEFT: return {-grid.x, 0};
    case KEY_DOWN: return {0, grid.y};
    default: return {0, -grid.y};
  }
}

// Scrolls just enough to show the free cursor when no region holds the cursor.
void show_free_cursor(docDocumentView& view, docDocument* doc) {
  if (doc->current_region() != nullptr) return;
  const shpPoint c = doc->cursor_delta();
  const shpPoint half = doc->cursor_size();
  shpBox cursor(c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y, c.x, c.y);
  view.ensure_visible(cursor);
}

void add_undo(docDocument* doc, const char* unit) {
  if (doc->framework() != nullptr) doc->framework()->undo_manager().Add(unit);
}

}  // namespace

void docDocumentView::send_key(int code, int m1, int m2, int m3) {
  docDocument* doc = doc_;
  if (doc->first_marked() != nullptr && is_arrow_key(code)) {
    shpPoint delta = nudge_for_arrow(code, doc->grid());
    doc->move_cmd(delta);
    doc->UpdateAllViews(HINT_REDRAW);
    return;
  }
  if (doc->first_marked() != nullptr || doc->selection().kind() != selection_type::NONE) {
    doc->unmark_regions(1);
    doc->selection().reset();
  }
  if (code == KEY_VIEW_OWN) return;
  char modifiers[48];
  std::snprintf(modifiers, sizeof modifiers, "%d %d %d", m1, m2, m3);
  doc->key(code, modifiers);
  show_free_cursor(*this, doc);
  doc->UpdateAllViews(HINT_REDRAW);
  if (code == KEY_EQUALS && current_is_evaluation(doc)) {
    doc->document_changed(1);
    doc->UpdateAllViews(HINT_RESULTS);
    doc->UpdateAllViews(HINT_REDRAW);
  }
}

void docDocumentView::backspace() {
  docDocument* doc = doc_;
  if (doc->current_region() != nullptr) {
    send_key(KEY_BACKSPACE, 0, 0, 0);
    return;
  }
  if (doc->first_marked() != nullptr) {
    doc->delete_regions_cmd();
    return;
  }
  const shpPoint grid = doc->grid();
  shpPoint c = doc->cursor_delta();
  if (doc->get_protected() > 1 || c.y < grid.y) return;
  if (docRegion* first = doc->first_region();
      first != nullptr && c.y < first->getBox().bottom() && grid.y >= first->getBox().top())
    return;
  if (is_line_free(doc, c.x, c.y - grid.y)) {
    c.y -= grid.y;
    doc->set_cursor(c);
    if (doc->insert_or_delete_lines(-grid.y, c.y) == 1) {
      c.y += grid.y;
      doc->set_cursor(c);
    } else {
      add_undo(doc, "delete lines");
    }
  }
  doc->UpdateAllViews(HINT_RESULTS);
}

void docDocumentView::delete_forward() {
  docDocument* doc = doc_;
  if (doc->current_region() != nullptr) {
    send_key(KEY_DELETE, 0, 0, 0);
    return;
  }
  if (doc->first_marked() != nullptr) {
    doc->delete_regions_cmd();
    doc->UpdateAllViews(HINT_REDRAW);
    if (doc->current_region() == nullptr) doc->UpdateAllViews(HINT_RESULTS);
    return;
  }
  const shpPoint grid = doc->grid();
  const shpPoint c = doc->cursor_delta();
  if (doc->get_protected() > 1 || !is_line_free(doc, c.x, c.y + grid.y)) return;
  if (doc->insert_or_delete_lines(-grid.y, c.y) == 0) {
    doc->UpdateAllViews(HINT_REDRAW);
    add_undo(doc, "delete lines");
  }
}

void docDocumentView::space_key() {
  send_key(doc_->current_region() != nullptr ? KEY_BLANK : KEY_RIGHT, 0, 0, 0);
}

void docDocumentView::shift_enter() {
  doc_->tsEXIT_DOWN();
  show_free_cursor(*this, doc_);
  doc_->UpdateAllViews(HINT_REDRAW);
}

void docDocumentView::up_region() {
  doc_->tsUPREGION_CMD();
  show_free_cursor(*this, doc_);
  doc_->UpdateAllViews(HINT_REDRAW);
}

void docDocumentView::home_region() {
  doc_->tsGOTOFIRSTREGION();
  show_free_cursor(*this, doc_);
  doc_->UpdateAllViews(HINT_REDRAW);
}

void docDocumentView::down_region() {
  doc_->tsDOWNREGION_CMD();
  show_free_cursor(*this, doc_);
  doc_->UpdateAllViews(HINT_RESULTS);
  doc_->UpdateAllViews(HINT_REDRAW);
}

void docDocumentView::end_region() {
  doc_->tsGOTOLASTREGION();
  show_free_cursor(*this, doc_);
  for (int hint : {HINT_REDRAW, HINT_RESULTS, HINT_REDRAW}) doc_->UpdateAllViews(hint);
}

void docDocumentView::insert_area() {
  doc_->tsSETLOCK_CMD();
  doc_->UpdateAllViews(HINT_REDRAW);
}

void docDocumentView::include_file(const char* file, int flag) {
  doc_->tsINCLUDE_CMD(file, flag);
  doc_->UpdateAllViews(HINT_REDRAW);
  doc_->UpdateAllViews(HINT_RESULTS);
}

void docDocumentView::toggle_automatic() { doc_->tsMANUAL_CMD(); }

shpPoint docDocumentView::visibility_offset(const shpRect& r) const {
  const shpRect v = doc_to_view_rect(r);
  const shpBox& view = box_;
  const auto inside = [&](int32_t x, int32_t y) {
    return x >= view.left() && x <= view.right() && y >= view.top() && y <= view.bottom();
  };
  if (inside(v.left(), v.top()) && inside(v.right(), v.bottom())) return {0, 0};
  // A box past the far edge comes in up to that edge, but never past its near edge: a box
  // larger than the view shows its top or left.
  const auto along = [](int32_t lo, int32_t hi, int32_t view_lo, int32_t view_hi) {
    if (lo < view_lo) return lo - view_lo;
    if (hi > view_hi) return std::min(lo - view_lo, hi - view_hi);
    return 0;
  };
  return {along(v.left(), v.right(), view.left(), view.right()),
          along(v.top(), v.bottom(), view.top(), view.bottom())};
}

void docDocumentView::ensure_visible(shpBox& box) {
  const shpPoint by = visibility_offset(box);
  if (by.x == 0 && by.y == 0) return;
  set_scroll_offset({std::max(0, offset_.x + by.x), std::max(0, offset_.y + by.y)});
}

shpBox docDocumentView::doc_to_view_box(shpBox box) const {
  return shpBox(doc_to_view(box.UL()), doc_to_view(box.LR()), doc_to_view(box.alignPt()));
}
