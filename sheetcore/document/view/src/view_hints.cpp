// The document's update hints as a view handles them, and the engine's notifications that
// reach the view through its own message queue on the window's thread.
#include "app/busy_section.h"
#include "draw/graphics_context.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region_selection.h"

namespace {

enum : int { HINT_INDICATOR = 4, HINT_PAGE_CHANGED = 12 };
enum : long { REFRESH_NO_REDRAW = 1, REFRESH_RESET_COMPUTING = 2 };

shpRect rect_of(const shpBox& b) { return {b.left(), b.top(), b.right(), b.bottom()}; }

// The box that shows a region's execution: its include region's, else its collapsed area's,
// else its own.
shpRect indicator_box(docRegion* region) {
  for (const char* type : {"INC", "COL"})
    if (docDisplayableObject* holder = region->getParentDOOfType(type); holder != nullptr)
      return rect_of(holder->getBox());
  return rect_of(region->getBox());
}

}  // namespace

void docDocumentView::on_update(int hint, long data, docRegion* region) {
  switch (hint) {
    case HINT_REDRAW: repaint_invalid(); break;
    case HINT_INDICATOR:
      if (region != nullptr) show_indicator(region, static_cast<int>(data));
      break;
    case HINT_RESULTS: refresh_answers(data); break;
    case HINT_PAGE_CHANGED: after_page_change(); break;
    case HINT_PAGES: paint_client(); break;
    case HINT_INTERRUPTED: mark_interrupted(); break;
    default: break;
  }
}

void docDocumentView::show_indicator(docRegion* region, int state) {
  const shpRect box = indicator_box(region);
  if (!box.overlaps(rect_of(visible_doc_box()))) return;
  dspGraphicsContext* gc = client_gc();
  if (gc == nullptr) return;
  apply_zoom_mapping(gc);
  gc->execution_indicator(box, state);
  restore_mapping(gc);
}

void docDocumentView::refresh_answers(long flags) {
  docDocument& doc = *doc_;
  if (doc.ComputeBusy() != 0 && (flags & REFRESH_RESET_COMPUTING) == 0) return;
  begin_busy();
  (void)poll_user_interrupt();  // an old request is dropped
  const int32_t bottom = visible_doc_box().bottom();
  for (docRegion* r = doc.first_region(); r != nullptr && r->getBox().top() < bottom;
       r = docDocument::next_region(r)) {
    // The poll pumps the user's messages: the interrupt key stops the walk.
    if (interrupt_requested() != 0 || poll_user_interrupt() != 0) break;
    if (!r->calculates()) continue;
    if ((r->calc_status() & docRegion::ANSWER_DUE) != 0) r->GetAnswerFromComputeEngine(doc.engine());
    if ((r->calc_status() & docRegion::DISPLAY_CHANGED) == 0 || (flags & REFRESH_NO_REDRAW) != 0 ||
        r->document() != &doc)
      continue;
    // Taken after the polls: a window resized or zoomed meanwhile has a new client image.
    dspGraphicsContext* gc = client_gc();
    const shpBox old = r->getBox();
    doc.invalidate_rect(rect_of(old), 1);
    if (gc != nullptr) r->pack(gc);
    doc.invalidate_rect(rect_of(r->getBox()), 1);
    r->set_calc_status(r->calc_status() & ~uint32_t{docRegion::DISPLAY_CHANGED});
    if (doc.current_region() == nullptr && doc.selection().contains(r) && gc != nullptr) {
      apply_zoom_mapping(gc);
      gc->xor_draw_rect(rect_of(r->getBox()));
      restore_mapping(gc);
    }
  }
  doc.UpdateAllViews(HINT_REDRAW);
  end_busy();
}

void docDocumentView::after_page_change() {
  set_scroll_offset(box_.UL());
  doc_->document_changed(0);
  doc_->set_current_region(nullptr);
  const shpPoint grid = doc_->grid();
  doc_->set_cursor({grid.x, 2 * grid.y});
}

void docDocumentView::mark_interrupted() {
  const int32_t bottom = visible_doc_box().bottom();
  for (docRegion* r = doc_->first_region(); r != nullptr && r->getBox().top() < bottom;
       r = docDocument::next_region(r))
    r->set_interrupted(true);
}

void docDocumentView::on_region_ready(docRegion* region) {
  if (region != nullptr && (region->calc_status() & docRegion::ANSWER_DUE) != 0)
    region->GetAnswerFromComputeEngine(doc_->engine());
}

void docDocumentView::on_region_invalid(docRegion* region) {
  if (region == nullptr || (region->calc_status() & docRegion::ANSWER_DUE) == 0) return;
  if (region->getBox().top() >= visible_doc_box().bottom()) return;
  if (AutomationFlag::m_lCallCount > 0)
    region->GetAnswerFromComputeEngine(doc_->engine());
  else
    refresh_answers(0);
}

void docDocumentView::post_message(int message, long handle) { queue_.push_back({message, handle}); }

int docDocumentView::pump_messages() {
  int handled = 0;
  while (!queue_.empty()) {
    const Posted m = queue_.front();
    queue_.pop_front();
    docRegion* region = doc_->region_from_handle(m.handle);
    if (m.message == MSG_REGION_READY)
      on_region_ready(region);
    else if (m.message == MSG_REGION_INVALID)
      on_region_invalid(region);
    ++handled;
  }
  return handled;
}
