// Mouse presses, drags and releases from the window, as window points: each is converted to
// document units and handled with the client context set up for document drawing.
#include <vector>

#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/inside_selection.h"
#include "sheetcore/region_selection.h"

namespace {

// The client context set up for document drawing for the time of one entry point.
class DocumentDrawing {
 public:
  explicit DocumentDrawing(docDocumentView& view) : view_(view), gc_(view.client_gc()) {
    view_.apply_zoom_mapping(gc_);
  }
  ~DocumentDrawing() { view_.restore_mapping(gc_); }
  DocumentDrawing(const DocumentDrawing&) = delete;
  DocumentDrawing& operator=(const DocumentDrawing&) = delete;
  dspGraphicsContext* gc() const { return gc_; }

 private:
  docDocumentView& view_;
  dspGraphicsContext* gc_;
};

bool is_size_handle(int hit) {
  return hit == docRegion::HIT_RIGHT || hit == docRegion::HIT_BOTTOM || hit == docRegion::HIT_CORNER;
}

bool is_stretch_code(int code) { return code == SI_RIGHT || code == SI_BOTTOM || code == SI_CORNER; }

}  // namespace

int docDocumentView::last_pointer_code() const { return drag_state().last_pointer_code; }

void docDocumentView::mouse_down(shpPoint window_point) {
  const shpPoint p = window_to_doc(window_point);
  DocumentDrawing drawing(*this);
  docDocument& doc = *doc_;
  DragState& d = drag_state();
  docRegion* current = doc.current_region();
  if (current != nullptr && is_size_handle(current->HitTest(p))) {
    d.last_pointer_code = get_region_info(doc, p);
    selection_type& sel = doc.selection();
    sel.clear_boxes();
    doc.set_marked_run(current, current);
    current->setSelectState(2);
    const shpRect w = region_window_rect(current);
    sel.append(current, shpBox(w.UL(), w.LR(), shpPoint(0, 0)));
    init_drag_origin(doc, p.x, p.y, 1);
    draw_stretch_outline(drawing.gc());
    return;
  }
  d.last_pointer_code = SI_NOTHING;
  auto* inside = dynamic_cast<InsideSelection*>(current);
  if (current != nullptr && current->calculates() && inside != nullptr) {
    const shpBox b = current->getBox();
    const shpPoint local{p.x - b.left(), p.y - b.top()};
    if (inside->is_inside_of_invert_sel_box(local)) {
      // A press on the equation's selection drags it; a press that dragged nothing places the
      // cursor.
      if (drag_equation_selection(doc, *current, local)) return;
      inside->mouse_down(local);
      doc.UpdateAllViews(HINT_REDRAW);
      return;
    }
  }
  doc.mouse_pick_cmd(drawing.gc(), p.x, p.y, 0);
  if (doc.mouse_selection_active()) init_selection(doc, drawing.gc(), p, 0);
  doc.UpdateAllViews(HINT_REDRAW);
}

void docDocumentView::drag_select_move(shpPoint window_point) {
  int32_t x = window_point.x, y = window_point.y;
  const shpPoint zoomed_extent = zoom_point(box_.getExtent());
  if (x < 0 || y < 0 || x >= zoomed_extent.x - 1 || y > zoomed_extent.y - 1) {
    shpPoint inside = unzoom_point({x, y});
    auto_scroll_to_point(inside.x, inside.y, 1);
  }
  const shpPoint p = window_to_doc(window_point);
  DocumentDrawing drawing(*this);
  extend_selection(*doc_, drawing.gc(), p.x, p.y);
}

void docDocumentView::drag_select_end(shpPoint) {
  DocumentDrawing drawing(*this);
  docDocument& doc = *doc_;
  end_selection(doc, drawing.gc());
  std::vector<docRegion*> caught;
  for (const SelectionBox& b : doc.selection().boxes())
    if (b.region != nullptr && b.region->getSelectState() == 2) caught.push_back(b.region);
  doc.select_end_cmd(drawing.gc(), caught);
  update_selection_boxes(doc);
  drag_state().last_pointer_code = SI_NOTHING;
}

void docDocumentView::drag_stretch_move(shpPoint window_point) {
  const int code = drag_state().last_pointer_code;
  if (!is_stretch_code(code)) return;
  DocumentDrawing drawing(*this);
  draw_stretch_outline(drawing.gc());
  shpPoint inside = unzoom_point(window_point);
  auto_scroll_to_point(inside.x, inside.y, 1);
  const shpPoint p = window_to_doc(window_point);
  stretch_region_box(*doc_, drawing.gc(), p.x, p.y, code);
  draw_stretch_outline(drawing.gc());
}

void docDocumentView::drag_stretch_end(shpPoint window_point) {
  const int code = drag_state().last_pointer_code;
  if (!is_stretch_code(code)) return;
  const shpPoint p = window_to_doc(window_point);
  {
    DocumentDrawing drawing(*this);
    resize_selected_region(*doc_, drawing.gc(), p, code);
  }
  drag_state().last_pointer_code = SI_NOTHING;
  doc_->UpdateAllViews(HINT_REDRAW);
}

void docDocumentView::ctrl_click(shpPoint window_point) {
  const shpPoint p = window_to_doc(window_point);
  {
    DocumentDrawing drawing(*this);
    tsCtrlMousePick(*doc_, drawing.gc(), p);
  }
  doc_->UpdateAllViews(HINT_REDRAW);
}

void docDocumentView::shift_click(shpPoint window_point) {
  const shpPoint p = window_to_doc(window_point);
  {
    DocumentDrawing drawing(*this);
    tsShiftMousePick(*doc_, drawing.gc(), p);
  }
  doc_->UpdateAllViews(HINT_REDRAW);
}

void docDocumentView::right_click(shpPoint window_point) {
  const shpPoint p = window_to_doc(window_point);
  {
    DocumentDrawing drawing(*this);
    doc_->mouse_pick_cmd(drawing.gc(), p.x, p.y, 1);
  }
  doc_->UpdateAllViews(HINT_REDRAW);
}

void docDocumentView::toggle_marked_outlines() {
  if (doc_->current_region() != nullptr || doc_->selection().boxes().empty()) return;
  DocumentDrawing drawing(*this);
  doc_->selection().draw_outlines(drawing.gc());
}

void docDocumentView::dblclick(shpPoint window_point) {
  doc_->dblclick(window_to_doc(window_point));
  doc_->UpdateAllViews(HINT_REDRAW);
}

void docDocumentView::tripleclick(shpPoint window_point) {
  doc_->tripleclick(window_to_doc(window_point));
  doc_->UpdateAllViews(HINT_REDRAW);
}
