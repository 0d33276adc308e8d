// The document's update hints as a view handles them, and the view's turns of the document's
// answer cycle.
#include "draw/graphics_context.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region_selection.h"

namespace {

enum : int { HINT_INDICATOR = 4, HINT_PAGE_CHANGED = 12 };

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
    case HINT_PAGE_CHANGED: after_page_change(); break;
    case HINT_PAGES: paint_client(); break;
    case HINT_INTERRUPTED: mark_interrupted(); break;
    default: break;
  }
}

void docDocumentView::show_indicator(docRegion* region, int state) {
  const shpRect box = indicator_box(region);
  if (!box.overlaps(rect_of(visible_doc_box()))) return;
  dspGraphicsContext* gc = image_gc();
  if (gc == nullptr) return;
  unturn_image();
  apply_zoom_mapping(gc);
  gc->execution_indicator(box, state);
  restore_mapping(gc);
  note_drawn(box);
}

AnswerCycle::Shown docDocumentView::shown_for_answers() {
  // Laying out only measures: a scroll not yet drawn waits, so that what it uncovers is drawn
  // with the answers laid out.
  return {visible_doc_box().bottom(), [this] { return client_gc_ != nullptr ? client_gc_ : image_gc(); }};
}

void docDocumentView::outline_relaid(const std::vector<docRegion*>& regions) {
  if (doc_->current_region() != nullptr) return;
  for (docRegion* r : regions) {
    if (!doc_->selection().contains(r)) continue;
    dspGraphicsContext* gc = image_gc();
    if (gc == nullptr) return;
    unturn_image();
    apply_zoom_mapping(gc);
    gc->xor_draw_rect(rect_of(r->getBox()));
    restore_mapping(gc);
    note_drawn(rect_of(r->getBox()));
  }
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

int docDocumentView::pump_messages(std::chrono::steady_clock::time_point deadline) {
  AnswerCycle::Walked walked;
  struct Turn {
    bool& on;
    explicit Turn(bool& flag) : on(flag) { on = true; }
    ~Turn() { on = false; }
  } turn(in_answer_turn_);
  const int handled = doc_->answer_cycle().turn(shown_for_answers(), walked, deadline);
  outline_relaid(walked.laid_out);
  return handled;
}

size_t docDocumentView::pending_messages() const { return doc_->answer_cycle().pending(); }
