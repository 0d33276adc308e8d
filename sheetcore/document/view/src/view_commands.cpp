// The window layer's commands on a view: each forwards to the document's command and sends
// the update hints the views need afterwards.
#include <algorithm>
#include <initializer_list>

#include "app/busy_section.h"
#include "draw/graphics_context.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/inside_selection.h"
#include "sheetcore/key_entry.h"
#include "sheetcore/region_selection.h"

namespace {

void send_hints(docDocument* doc, std::initializer_list<int> hints) {
  for (int hint : hints) doc->UpdateAllViews(hint);
}

docRegion* current_equation(docDocument* doc) {
  docRegion* r = doc->current_region();
  return r != nullptr && r->calculates() ? r : nullptr;
}

// The y at which blank lines go in or out: the free cursor's, else below the current
// region's baseline.
int32_t line_position(const docDocument* doc) {
  docRegion* r = doc->current_region();
  return r != nullptr ? r->getBox().alignPtY() + 1 : doc->cursor_delta().y;
}

int32_t last_alignment_y(docDocument* doc) {
  docRegion* last = doc->last_region();
  return last != nullptr ? last->getBox().alignPtY() : 0;
}

}  // namespace

void docDocumentView::enter() {
  // Enter in text is a key of the text: it ends the paragraph.
  if (docRegion* r = doc_->current_region(); r != nullptr && r->region_type() == RK_TEXT) {
    send_key(KEY_ENTER, 0, 0, 0);
    return;
  }
  docRegion* left = doc_->current_region();
  doc_->enter_cmd();
  if (docRegion* r = doc_->current_region(); r != nullptr) {
    const shpPoint by = visibility_offset(r->getBox());
    if (by.x != 0 || by.y != 0) scroll_view_to(by.y, by.x, 1);
  } else if (left != nullptr) {
    keep_cursor_below(*left);
  }
  send_hints(doc_, {HINT_REDRAW});
}

void docDocumentView::keep_cursor_below(docRegion& region) {
  // The answer or the error callout found when the region was left makes it taller: laid out
  // now, the crosshair goes below all of it.
  if (dspGraphicsContext* gc = client_gc()) {
    doc_->invalidate_rect(shpRect(region.getBox().UL(), region.getBox().LR()), 1);
    region.pack(gc);
  }
  const shpBox b = region.getBox();
  const shpPoint at = doc_->cursor_delta();
  if (at.y > b.bottom() + doc_->grid().y || at.x < b.left() - doc_->grid().x || at.x > b.right() + doc_->grid().x)
    return;
  doc_->move_limbo_cursor({b.left(), b.bottom() + 4 * doc_->grid().y}, 1);
}

void docDocumentView::cmd_insert_line() {
  doc_->insert_or_delete_lines(doc_->grid().y, doc_->cursor_delta().y);
  send_hints(doc_, {HINT_REDRAW});
}

void docDocumentView::cmd_delete_line() {
  doc_->insert_or_delete_lines(-doc_->grid().y, doc_->cursor_delta().y);
  send_hints(doc_, {HINT_REDRAW});
}

void docDocumentView::cmd_align_horizontal() {
  doc_->tsAlign(-2);
  send_hints(doc_, {HINT_REDRAW});
  if (doc_->current_region() == nullptr) send_hints(doc_, {HINT_RESULTS});
}

void docDocumentView::cmd_align_vertical() {
  doc_->tsAlign(-3);
  send_hints(doc_, {HINT_REDRAW});
  if (doc_->current_region() == nullptr) send_hints(doc_, {HINT_RESULTS});
}

void docDocumentView::cmd_toggle_view_mode() {
  if (doc_->view_mode())
    doc_->restore_background_from_view_mode();
  else
    doc_->change_background_to_view_mode();
}

void docDocumentView::cmd_toggle_equation() {
  docRegion* eq = current_equation(doc_);
  if (eq == nullptr) return;
  eq->Toggle();
  doc_->document_changed(1);
  send_hints(doc_, {HINT_RESULTS});
}

void docDocumentView::cmd_toggle_optimization() {
  doc_->Optimize(!doc_->Optimize());
  begin_busy();
  for (docRegion* r = doc_->first_region(); r != nullptr; r = docDocument::next_region(r))
    r->Update();
  end_busy();
  doc_->UpdateAllViews(HINT_RESULTS);
  send_hints(doc_, {HINT_REDRAW});
}

void docDocumentView::cmd_toggle_optimize_equation() {
  docRegion* eq = current_equation(doc_);
  if (eq == nullptr) return;
  eq->should_optimize(!eq->should_optimize());
  doc_->document_changed(1);
  send_hints(doc_, {HINT_RESULTS});
}

void docDocumentView::cmd_delete_regions() {
  doc_->tsDELETE_REGIONS_CMD();
  update_selection_boxes(*doc_);
  send_hints(doc_, {HINT_REDRAW, HINT_RESULTS});
}

void docDocumentView::cmd_select_all() {
  docRegion* current = doc_->current_region();
  if (current != nullptr && current->region_type() == RK_TEXT) {
    if (auto* text = dynamic_cast<InsideSelection*>(current); text != nullptr) text->tsSELECT_ALL_CMD();
    send_hints(doc_, {HINT_REDRAW});
    return;
  }
  if (current != nullptr) {
    doc_->go_into_limbo();
    send_hints(doc_, {HINT_REDRAW, HINT_RESULTS, HINT_REDRAW});
  }
  dspGraphicsContext* gc = client_gc();
  apply_zoom_mapping(gc);
  doc_->selection().draw_outlines(gc);
  doc_->tsSELECT_ALL_CMD();
  update_selection_boxes(*doc_);
  doc_->selection().draw_outlines(gc);
  restore_mapping(gc);
}

void docDocumentView::cmd_undo() {
  set_busy_cursor(CALC_CURSOR);
  doc_->tsUNDO_CMD();
  restore_busy_cursor();
  send_hints(doc_, {HINT_REDRAW});
}

void docDocumentView::cmd_redo() {
  set_busy_cursor(CALC_CURSOR);
  doc_->tsREDO_CMD();
  restore_busy_cursor();
  send_hints(doc_, {HINT_REDRAW});
}

void docDocumentView::cmd_separate() {
  set_busy_cursor(CALC_CURSOR);
  doc_->tsSEPARATE_CMD();
  restore_busy_cursor();
  sync_scroll_bars();
  send_hints(doc_, {HINT_REDRAW});
}

void docDocumentView::insert_lines(const char* text) { doc_->tsINSERTLINE_CMD(text); }
void docDocumentView::delete_lines(const char* text) { doc_->tsDELETELINE_CMD(text); }
void docDocumentView::cmd_page_break() { doc_->tsPAGEBREAK_CMD(); }

void docDocumentView::cmd_calculate_screen() {
  doc_->tsCalculate();
  doc_->UpdateAllViews(HINT_RESULTS);
  // Calculate asks for the answers shown now, even while a calculation runs.
  outline_relaid(doc_->answer_cycle().walk(shown_for_answers(), REFRESH_RESET_COMPUTING).laid_out);
  send_hints(doc_, {HINT_REDRAW});
}

void docDocumentView::cmd_calculate_worksheet() {
  doc_->tsProcess();
  send_hints(doc_, {HINT_REDRAW, HINT_RESULTS});
  outline_relaid(doc_->answer_cycle().walk(shown_for_answers(), REFRESH_RESET_COMPUTING).laid_out);
}

void docDocumentView::cmd_automatic() {
  doc_->tsAUTOMATIC_CMD();
  send_hints(doc_, {HINT_REDRAW});
}

void docDocumentView::cmd_highlight_equation() {
  doc_->tsHIGHLIGHT_EQN_CMD();
  send_hints(doc_, {HINT_REDRAW});
}

void docDocumentView::cmd_insert_lambda() {
  doc_->tsINSERTLAMDA();
  send_hints(doc_, {HINT_REDRAW});
}

void docDocumentView::delete_for_cut() {
  doc_->DeleteForCut();
  update_selection_boxes(*doc_);
  if (doc_->current_region() == nullptr) send_hints(doc_, {HINT_RESULTS, HINT_REDRAW});
}

int docDocumentView::get_insertlines_max() const {
  if (doc_->empty() || line_position(doc_) >= last_alignment_y(doc_)) return 0;
  return (kWorksheetExtent + 24 - doc_->getBox().top()) / doc_->grid().y;
}

int docDocumentView::get_deletelines_max() const {
  const int32_t y = line_position(doc_);
  if (doc_->empty() || y >= last_alignment_y(doc_)) return 0;
  for (docRegion* r = doc_->first_region(); r != nullptr; r = docDocument::next_region(r))
    if (r->getBox().alignPtY() >= y) return (r->getBox().alignPtY() - y) / doc_->grid().y;
  return 0;
}

void docDocumentView::place_region_at(docRegion* region, shpPoint window_point) {
  shpPoint at = window_to_doc(window_point);
  doc_->snap_point_to_grid(at);
  shpBox b = region->getBox();
  b.translate(at - b.UL());
  region->setBox(b);
  doc_->insert_region(region, 0, true, true);
}

void docDocumentView::cmd_default_text_paragraph_props(const char* text) { doc_->tsDEFAULT_TEXT_PARPROPS_CMD(text); }
void docDocumentView::cmd_greek() { doc_->tsAPPLY_GREEK_FONT_CMD(); }
void docDocumentView::cmd_text_band() { doc_->tsTEXTBAND_CMD(); }
void docDocumentView::cmd_text_equation() { doc_->tsLIMITPLUS_KEY(); }
void docDocumentView::cmd_backward() { doc_->tsBACKWARD_CMD(); }
void docDocumentView::cmd_forward() { doc_->tsFORWARD_CMD(); }
void docDocumentView::cmd_text_width() { doc_->tsTWIDTH(); }
void docDocumentView::cmd_skip_line() { doc_->tsSKIPLINE_CMD(); }
void docDocumentView::cmd_skip_paragraph() { doc_->tsSKIPPARAGRAPH_CMD(); }
void docDocumentView::cmd_skip_sentence() { doc_->tsSKIPSENTENCE_CMD(); }
void docDocumentView::cmd_skip_word() { doc_->tsSKIPWORD_CMD(); }
void docDocumentView::cmd_insert_mode() { doc_->tsINSERT(); }
void docDocumentView::cmd_insert_infinity() { doc_->tsINSERT_INFINITY_CMD(); }
void docDocumentView::cmd_insert_pi() { doc_->tsINSERT_PI_CMD(); }
void docDocumentView::cmd_insert_imaginary() { doc_->tsINSERT_IM_CMD(); }
void docDocumentView::insert_function(const std::string& name) { doc_->insertfun_cmd(name, 0); }
void docDocumentView::keystrokes(std::list<int>& keys) { doc_->doKeystrokes(keys); }
void docDocumentView::enter_region(docRegion* region) { doc_->enter_region(region); }
