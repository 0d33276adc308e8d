// Selections of the document: what lies under the pointer, selections inside a region and
// bands marking whole regions, Shift and Ctrl picks, and the marked list rebuilt from the
// regions' states.
#include "sheetcore/region_selection.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "app/busy_section.h"
#include "draw/graphics_context.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/inside_selection.h"
#include "sheetcore/program_services.h"

namespace {

struct PointerRow {
  int info;
  PointerShape shape;
};
// Pointer shapes by selection info code.
constexpr PointerRow kPointerShapes[] = {
    {SI_NOTHING, PS_ARROW},        {SI_INSIDE, PS_NORMAL},        {SI_BORDER, PS_DRAG},
    {SI_RIGHT, PS_SIZE_WE},        {SI_BOTTOM, PS_SIZE_NS},       {SI_TOP, PS_SIZE_NS},
    {SI_LEFT, PS_SIZE_WE},         {SI_CORNER, PS_SIZE_NWSE},     {SI_CORNER_TR, PS_SIZE_NESW},
    {SI_CORNER_BL, PS_SIZE_NESW},  {SI_CORNER_TL, PS_SIZE_NWSE},  {SI_MARKED, PS_DRAG},
};
DragState g_drag;

void debug_output(const char* text) { std::fputs(text, stderr); }

// Calls the region's own selection with the point in its coordinates.
void select_inside(docRegion* region, dspGraphicsContext* gc, int mode, shpPoint doc_point) {
  auto* target = dynamic_cast<InsideSelection*>(region);
  const shpBox b = region->getBox();
  const shpRect saved = gc != nullptr ? gc->prepare_offset_for_child(b) : shpRect();
  if (target != nullptr) target->internal_select(mode, {doc_point.x - b.left(), doc_point.y - b.top()});
  if (gc != nullptr) gc->unprepare_offset_for_child(saved);
}

// Whether a band may catch the region (the rules of locked areas and protection).
bool left_out_of_band(docDocument& doc, docRegion* r, const selection_type& sel) {
  LockBoxList& locks = doc.locked_areas();
  if (r->region_type() == RK_LOCK) {
    const LockBox* area = locks.find_at_y(r->getBox().top());
    if (area != nullptr && area->locked != 0) return true;
  }
  const shpRect w = region_window_rect(r);
  if (locks.locked_at(w.UL(), 1) != 0) return true;
  const shpPoint anchor = sel.anchor();
  const int32_t above = locks.prev_bottom_above(anchor.y, 0);
  const int32_t below = locks.next_top_below(anchor.y, 0);
  const shpBox b = r->getBox();
  if (sel.current().y > anchor.y && below != 0 && b.top() >= below) return true;
  if (above != 0 && b.bottom() < above) return true;
  if (locks.locked_at(anchor, 0) != 0 && locks.locked_at(sel.current(), 0) == 0) return true;
  return doc.get_protected() == 3 && r->is_protected();
}

void band_marks_regions(docDocument& doc) {
  selection_type& sel = doc.selection();
  sel.clear_boxes();
  doc.set_marked_run(nullptr, nullptr);
  const shpRect band = sel.band();
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
    const shpBox b = r->getBox();
    if (b.intersects(band) && !left_out_of_band(doc, r, sel)) {
      sel.append(r, b);
      if (r->getSelectState() == 0 && !r->slave_region()) r->setSelectState(2);
      if (doc.first_marked() == nullptr) doc.set_first_marked_region(r);
      doc.set_last_marked_region(r);
    } else if (!r->slave_region()) {
      r->setSelectState(0);
    }
  }
}

void xor_band_in_view(docDocumentView* view, const selection_type& sel) {
  if (view == nullptr) return;
  dspGraphicsContext* gc = view->client_gc();
  const shpPoint a = view->doc_to_window(sel.anchor());
  const shpPoint c = view->doc_to_window(sel.current());
  if (gc != nullptr) gc->xor_draw_rect(std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y));
}

}  // namespace

PointerShape pointer_shape_for(int info) {
  for (const PointerRow& row : kPointerShapes)
    if (row.info == info) return row.shape;
  return PS_ARROW;
}

DragState& drag_state() { return g_drag; }
void reset_drag_state() { g_drag = DragState(); }

void forget_hook_view(docDocumentView* view) {
  if (g_drag.hook_view == view) g_drag.hook_view = nullptr;
}

void erase_drag_rectangle() {
  if (g_drag.band_drawn != 0 && g_drag.hook_view != nullptr && g_drag.hook_view->document() != nullptr)
    xor_band_in_view(g_drag.hook_view, g_drag.hook_view->document()->selection());
  g_drag.band_drawn = 0;
  g_drag.hook_view = nullptr;
}

void xor_rect_on(int32_t l, int32_t t, int32_t r, int32_t b, dspGraphicsContext* gc) {
  if (gc != nullptr) gc->xor_draw_shape(l, t, r, b, XOR_RECTANGLE);
}
void xor_ellipse_on(int32_t l, int32_t t, int32_t r, int32_t b, dspGraphicsContext* gc) {
  if (gc != nullptr) gc->xor_draw_shape(l, t, r, b, XOR_ELLIPSE);
}
void xor_line_on(int32_t l, int32_t t, int32_t r, int32_t b, dspGraphicsContext* gc) {
  if (gc != nullptr) gc->xor_draw_shape(l, t, r, b, XOR_LINE);
}

void draw_stretch_outline(dspGraphicsContext* gc) {
  const shpBox& b = g_drag.base_box;
  xor_rect_on(b.left(), b.top(), b.right() + g_drag.stretch.x, b.bottom() + g_drag.stretch.y, gc);
}

void init_selection(docDocument& doc, dspGraphicsContext* gc, shpPoint p, int flag) {
  selection_type& sel = doc.selection();
  if (sel.document() == nullptr) sel.set_document(&doc);
  if (sel.kind() == selection_type::REGIONS) sel.draw_outlines(gc);
  doc.unmark_regions();
  sel.clear_boxes();
  if (sel.kind() == selection_type::HOOK_BAND && g_drag.band_drawn != 0 && g_drag.hook_view != nullptr) {
    xor_band_in_view(g_drag.hook_view, sel);
    g_drag.band_drawn = 0;
  }
  sel.show_band(false);
  if (p.x < 0 || p.y < 0) return;
  const int region_kind = doc.region_type();
  const BandWatcher& watcher = attached_program_services().band_watcher;
  if (watcher.watching && watcher.watching()) {
    sel.set_kind(selection_type::HOOK_BAND);
    g_drag.hook_view = docDocumentView::current_view() != nullptr &&
                               docDocumentView::current_view()->document() == &doc
                           ? docDocumentView::current_view()
                           : nullptr;
    g_drag.band_drawn = 0;
    if (region_kind == RK_PLAIN) p = doc.cursor_delta();
  } else {
    switch (region_kind) {
      case RK_EQUATION: sel.set_kind(selection_type::MATH); break;
      case RK_TEXT:
      case 4: sel.set_kind(selection_type::TEXT); break;
      case 8: sel.set_kind(selection_type::INSIDE); break;
      case RK_PLAIN:
        sel.set_kind(selection_type::REGIONS);
        p = doc.cursor_delta();
        break;
      default: sel.set_kind(selection_type::NONE);
    }
    if (sel.kind() == selection_type::MATH || sel.kind() == selection_type::REGIONS) g_drag.band_drawn = 0;
  }
  sel.set_anchor(p);
  sel.set_current(p);
  if (region_kind == RK_EQUATION || region_kind == RK_TEXT || region_kind == 4 || region_kind == 8)
    sel.append(doc.current_region(), shpBox());
  const int kind = sel.kind();
  if (kind >= selection_type::MATH && kind <= selection_type::INSIDE && doc.current_region() != nullptr &&
      flag == 0)
    select_inside(doc.current_region(), gc, 3, p);
  if (kind == selection_type::REGIONS) sel.show_band(true);
}

void extend_selection(docDocument& doc, dspGraphicsContext* gc, int32_t x, int32_t y) {
  if (!doc.mouse_selection_active()) return;
  selection_type& sel = doc.selection();
  const shpPoint p(x, y);
  switch (sel.kind()) {
    case selection_type::MATH:
    case selection_type::TEXT: {
      docRegion* current = doc.current_region();
      if (current == nullptr) return;
      if (sel.boxes().empty()) {
        sel.set_kind(selection_type::NONE);
        return;
      }
      docRegion* r = sel.boxes().front().region;
      const shpBox b = r->getBox();
      const shpPoint clamped(std::clamp(x, b.left(), std::max(b.left(), b.right())),
                             std::clamp(y, b.top(), std::max(b.top(), b.bottom())));
      sel.set_current(clamped);
      select_inside(r, gc, 4, clamped);
      return;
    }
    case selection_type::REGIONS:
      // The band and the outlines of what it marks are drawn again for the new point.
      if (gc != nullptr) doc.draw_selection_feedback(gc);
      sel.set_current(p);
      band_marks_regions(doc);
      if (gc != nullptr) doc.draw_selection_feedback(gc);
      return;
    case selection_type::HOOK_BAND:
      if (g_drag.band_drawn != 0) xor_rect_on(sel.band().left(), sel.band().top(), sel.band().right(), sel.band().bottom(), gc);
      sel.set_current(p);
      sel.clear_boxes();
      xor_rect_on(sel.band().left(), sel.band().top(), sel.band().right(), sel.band().bottom(), gc);
      g_drag.band_drawn = 1;
      return;
    default: return;
  }
}

void end_selection(docDocument& doc, dspGraphicsContext* gc) {
  if (!doc.mouse_selection_active()) {
    debug_output("Warning: in end_selection when not currently_selecting\n");
    return;
  }
  selection_type& sel = doc.selection();
  switch (sel.kind()) {
    case selection_type::MATH:
    case selection_type::TEXT:
      if (doc.current_region() != nullptr && !sel.boxes().empty())
        select_inside(sel.boxes().front().region, gc, 5, sel.current());
      break;
    case selection_type::REGIONS:
      // The band goes; the outlines of the regions it marked stay.
      if (gc != nullptr && sel.band_shown()) gc->xor_draw_rect(sel.band());
      sel.show_band(false);
      sel.set_kind(selection_type::NONE);
      break;
    case selection_type::HOOK_BAND:
      if (const BandWatcher& watcher = attached_program_services().band_watcher;
          watcher.take && watcher.watching && watcher.watching()) {
        const shpRect band = sel.band();
        watcher.take(shpBox(band.UL(), band.LR(), sel.anchor()), g_drag.hook_view);
      }
      break;
    default: break;
  }
}

void update_selection_boxes(docDocument& doc, int) {
  selection_type& sel = doc.selection();
  sel.clear_boxes();
  doc.set_marked_run(nullptr, nullptr);
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
    if (r->getSelectState() == 0) continue;
    sel.append(r, r->getBox());
    if (doc.first_marked() == nullptr) doc.set_first_marked_region(r);
    doc.set_last_marked_region(r);
  }
}

void clear_all_selection_boxes(docDocument& doc, dspGraphicsContext* gc, int flag) {
  if (doc.first_marked() == nullptr) return;
  if (g_drag.drag_flag != 0 || flag == 1) {
    doc.selection().draw_outlines(gc);
    if (flag == 1 && g_drag.drag_flag == 0) g_drag.stretch = {0, 0};
    return;
  }
  for (docRegion* r = doc.first_marked(); r != nullptr; r = docDocument::next_region(r)) {
    if (r->getSelectState() != 0 && r->origional_handbook_region()) r->invalidate_self(1);
    if (r == doc.last_marked()) break;
  }
}

void add_region_to_selection(docDocument& doc, dspGraphicsContext* gc, shpPoint p, int extend) {
  docRegion* clicked = doc.locate(p, 1);
  if (clicked == nullptr || (doc.should_enter_on_selectend(clicked) == 0 && clicked->region_type() != RK_PAGEBREAK))
    return;
  selection_type& sel = doc.selection();
  if (docRegion* current = doc.current_region(); current != nullptr) {
    doc.go_into_limbo();
    current->setSelectState(2);
    clicked->setSelectState(2);
    update_selection_boxes(doc);
    if (extend != 0) {
      for (docRegion* r = doc.first_marked(); r != nullptr; r = docDocument::next_region(r)) {
        r->setSelectState(2);
        if (r == doc.last_marked()) break;
      }
      update_selection_boxes(doc);
    }
  } else {
    sel.draw_outlines(gc);
    clicked->setSelectState(clicked->getSelectState() == 2 ? 0 : 2);
    update_selection_boxes(doc);
  }
  sel.draw_outlines(gc);
}

bool drag_equation_selection(docDocument& doc, docRegion& region, shpPoint local) {
  if (doc.ComputeBusy() != 0 || doc.framework() == nullptr) return false;
  if (!doc.framework()->host().initiate_equation_drag(region, local)) return false;
  update_selection_boxes(doc);
  doc.UpdateAllViews(HINT_REDRAW);
  doc.UpdateAllViews(HINT_RESULTS);
  return true;
}

void tsShiftOrControlMousePick(docDocument& doc, dspGraphicsContext* gc, shpPoint p, int shift) {
  docRegion* current = doc.current_region();
  if (current != nullptr && inside_inclusive(current->getBox(), p)) {
    if (!current->calculates() || g_drag.last_pointer_code != 0) return;
    // A press on the equation's own selection drags it; one that dragged nothing goes to the region.
    if (auto* target = dynamic_cast<InsideSelection*>(current); target != nullptr) {
      const shpBox b = current->getBox();
      const shpPoint local{p.x - b.left(), p.y - b.top()};
      if (!target->is_inside_of_invert_sel_box(local) && !target->is_inside_of_blue_box(local)) return;
      if (drag_equation_selection(doc, *current, local)) return;
      target->mouse_down(local);
    }
    doc.UpdateAllViews(HINT_REDRAW);
    return;
  }
  set_busy_status_text("");
  add_region_to_selection(doc, gc, p, shift);
}

int is_current_selection_eqn(docDocument& doc) {
  if (doc.selection().kind() != selection_type::MATH || !doc.mouse_selection_active()) return 0;
  auto* target = dynamic_cast<InsideSelection*>(doc.current_region());
  if (target == nullptr) return 0;
  const int node = target->selected_node_kind();
  return node == 317 || node == 3840 || node == 3900 ? 0 : 1;
}

namespace {

// The current equation's own selection answers, with the point in its coordinates.
template <class Ask>
int ask_current_equation(docDocument& doc, shpPoint p, Ask ask) {
  docRegion* current = doc.current_region();
  if (current == nullptr || !current->calculates()) return 0;
  auto* target = dynamic_cast<InsideSelection*>(current);
  if (target == nullptr) return 0;
  const shpBox b = current->getBox();
  return ask(*target, shpPoint(p.x - b.left(), p.y - b.top())) ? 1 : 0;
}

}  // namespace

int is_inside_of_blue_box(docDocument& doc, shpPoint p) {
  return ask_current_equation(doc, p, [](InsideSelection& t, shpPoint local) { return t.is_inside_of_blue_box(local); });
}

int is_inside_of_invert_sel_box(docDocument& doc, shpPoint p) {
  return ask_current_equation(doc, p,
                              [](InsideSelection& t, shpPoint local) { return t.is_inside_of_invert_sel_box(local); });
}
