// Moving the marked regions and stretching one region: the limits a move must keep (the
// worksheet's top and left, locked areas above and below, the left edge of an area bar), the
// move itself in reading order, and the stretch offsets of the size handles.
#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/graphics_context.h"
#include "sheetcore/document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/inside_selection.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_selection.h"

namespace {

int32_t round_down_to_grid(const docDocument& doc, int32_t v) {
  int r = v;
  doc.round_down_to_grid_y(r);
  return r;
}

// An area bar's limits on a move: a locked area keeps the group between its bars; an
// unlocked area's bar stops at the next area.
void limit_by_area_bar(docDocument& doc, const SelectionBox& record) {
  DragState& d = drag_state();
  LockBoxList& locks = doc.locked_areas();
  const shpBox& box = record.box;
  d.bar_left = box.left();
  const LockBox* area = locks.find_at_y(box.top());
  if (area == nullptr) area = locks.find_at_y(box.bottom());
  if (area == nullptr || area->start == nullptr || area->end == nullptr) return;
  const shpBox start = area->start->getBox();
  const shpBox end = area->end->getBox();
  const bool is_start = start.top() == box.top();
  const selection_type& sel = doc.selection();
  if (area->locked != 0) {
    const shpBox& bar = is_start ? start : end;
    d.floor = std::max(d.floor, bar.bottom());
    d.ceiling = bar.top();
  } else if (is_start) {
    d.ceiling = locks.prev_bottom_above(start.bottom(), 1);
    if (d.ceiling == area->bottom)
      d.ceiling = 0;
    else if (d.ceiling != 0)
      d.ceiling += end.height();
    if (!sel.contains(area->end)) d.floor = std::max(d.floor, end.top());
  } else {
    d.floor = std::max(d.floor, locks.next_top_below(end.top(), 1));
    if (d.floor == area->top)
      d.floor = 0;
    else if (d.floor != 0)
      d.floor -= end.height();
    if (!sel.contains(area->start)) d.ceiling = start.bottom();
  }
}

// The stretch offsets for the pointer at (x, y) from the base box.
shpPoint stretch_offset(docDocument& doc, int32_t x, int32_t y, int code) {
  const DragState& d = drag_state();
  const shpBox& b = d.base_box;
  const shpPoint anchor = doc.selection().anchor();
  if (code == SI_RIGHT) y = anchor.y;
  if (code == SI_BOTTOM) x = anchor.x;
  int32_t dx = x - anchor.x;
  int32_t dy = y - anchor.y;
  const int32_t w = b.right() - b.left();
  const int32_t h = b.bottom() - b.top();
  const SelectionBox* first = doc.selection().first_box();
  const int stretches = first != nullptr && first->region != nullptr ? first->region->allowable_stretches() : 0;
  if ((stretches & 0x1000) != 0) {
    if ((stretches & 0xfff) == 256) {
      if (code == SI_RIGHT)
        dy = dx;
      else if (code == SI_BOTTOM)
        dx = dy;
      else
        dx = dy = std::max(dx, dy);
    } else if (code == SI_CORNER && w > 0 && h > 0) {
      double ratio_w = w, ratio_h = h;
      if (auto* sized = dynamic_cast<PreferredSize*>(first->region); sized != nullptr) {
        const shpPoint s = sized->preferred_size();
        if (s.x > 0 && s.y > 0) ratio_w = s.x, ratio_h = s.y;
      }
      if (dx > dy)
        dy = static_cast<int32_t>(std::floor(ratio_h / ratio_w * dx + 0.5));
      else
        dx = static_cast<int32_t>(std::floor(ratio_w / ratio_h * dy + 0.5));
    }
  }
  const shpPoint grid = doc.grid();
  if (b.right() + dx <= b.left() + grid.x) dx = b.left() + grid.x - b.right();
  if (b.bottom() + dy <= b.top() + grid.y) dy = b.top() + grid.y - b.bottom();
  return {dx, dy};
}

}  // namespace

void init_drag_origin(docDocument& doc, int32_t x, int32_t y, int flag) {
  DragState& d = drag_state();
  selection_type& sel = doc.selection();
  sel.set_anchor({x, y});
  LockBoxList& locks = doc.locked_areas();
  if (locks.locked_at({x, y}, 0) != 0) {
    d.drag_flag = 0;
    d.stretch = {0, 0};
    return;
  }
  docRegion* current = doc.current_region();
  bool has_reference = false;
  shpBox reference;
  if (current != nullptr) {
    reference = current->getBox();
    has_reference = true;
  } else if (const SelectionBox* first = sel.first_box(); first != nullptr) {
    reference = first->box;
    has_reference = true;
  }
  if (has_reference) {
    d.group_left = d.group_left_unrounded = reference.left();
    d.group_bottom = reference.bottom();
    d.group_top = d.group_top_unrounded = reference.top();
  } else {
    d.group_left = d.group_bottom = d.group_top = d.group_top_unrounded = 0;  // the unrounded left stays
  }
  d.bar_left = 0;
  d.ceiling = locks.prev_bottom_above(y, 0);
  d.floor = locks.next_top_below(y, 0);
  d.grabbed = nullptr;
  for (const SelectionBox& record : sel.boxes()) {
    if (inside_inclusive(record.box, {x, y})) {
      d.grabbed = record.region;
      d.grabbed_box = record.box;
      d.base_box = record.box;
    }
    if (record.region != nullptr && record.region->region_type() == RK_LOCK) limit_by_area_bar(doc, record);
    const shpBox& b = record.box;
    if (!has_reference || !(reference.alignPtY() < b.alignPtY() ||
                            (reference.alignPtY() == b.alignPtY() && reference.left() < b.left()))) {
      reference = b;
      has_reference = true;
    }
    if (current == nullptr) {
      d.group_left = std::min(d.group_left, b.left());
      d.group_left_unrounded = std::min(d.group_left_unrounded, b.left());
    }
    d.group_top = std::min(d.group_top, b.top());
    d.group_top_unrounded = std::min(d.group_top_unrounded, b.top());
    d.group_bottom = std::max(d.group_bottom, b.bottom());
  }
  if (has_reference) d.reference = {reference.left(), reference.alignPtY()};
  // The horizontal limit rounds with the grid's vertical step, as the vertical one does.
  d.group_left = round_down_to_grid(doc, d.group_left);
  d.group_top = round_down_to_grid(doc, d.group_top);
  d.stretch = {0, 0};
  d.drag_flag = flag;
}

void finish_selection_drag(docDocument& doc, int32_t& dx, int32_t& dy) {
  DragState& d = drag_state();
  selection_type& sel = doc.selection();
  if (doc.locked_areas().locked_at(sel.anchor(), 0) != 0) {
    d.drag_flag = 0;
    return;
  }
  if (d.group_left + dx < 0) dx = -d.group_left;
  if (d.group_top + dy < 0) dy = -d.group_top;
  if (d.floor != 0 && dy >= 0) {
    const int32_t t = d.floor - d.group_bottom;
    if (dy >= t) dy = t > 0 ? t : -1;
  }
  if (d.ceiling != 0 && dy <= 0) {
    const int32_t t = d.ceiling - d.group_top_unrounded;
    if (dy <= t) dy = t < 0 ? t : 1;
  }
  if (d.bar_left != 0 && dx >= 0) {
    const int32_t t = d.group_left_unrounded - d.bar_left;
    if (dx >= t && t >= 0) dx = t;
  }
  sel.translate({dx, dy});
  dx += d.reference.x;
  dy += d.reference.y;
  d.drag_flag = 0;
}

bool drag_regions(docDocument& doc, shpPoint p, shpPoint grab) {
  docRegion* current = doc.current_region();
  shpBox group;
  if (current != nullptr) {
    doc.set_marked_run(current, current);
    current->setSelectState(2);
    const shpRect w = region_window_rect(current);
    group = shpBox(w.UL(), w.LR(), w.UL());
  } else if (doc.get_marked_regions_box(group, 0) == 0) {
    return false;
  }
  LockBoxList& locks = doc.locked_areas();
  const shpPoint top_left = p - grab;
  const shpPoint offset = top_left - group.UL();
  if (locks.locked_at(p, 0) != 0 || locks.locked_at(top_left, 0) != 0 ||
      locks.locked_at(group.LR() + offset, 0) != 0)
    return false;

  docRegion* first = doc.first_marked();
  docRegion* last = doc.last_marked();
  std::vector<docRegion*> moving;
  for (docRegion* r = first; r != nullptr; r = docDocument::next_region(r)) {
    if (r->getSelectState() == 2) {
      r->setSelectState(3);
      moving.push_back(r);
    }
    if (r == last) break;
  }
  FrameworkDocument* framework = doc.framework();
  UndoUnits* undo = framework != nullptr ? &framework->undo_manager() : nullptr;
  if (undo != nullptr) undo->Open("CMultiRgnMoveUndoUnit");
  std::vector<docRegion*> resend;
  bool page_break_moved = false;
  for (docRegion* r : moving) {
    const uint32_t status = r->calc_status();
    const bool page_break = r->region_type() == RK_PAGEBREAK;
    page_break_moved = page_break_moved || page_break;
    const shpBox old = r->getBox();
    doc.invalidate_rect(r == current ? region_window_rect(r) : shpRect(old.UL(), old.LR()), 1);
    if (framework != nullptr) framework->HideErrorTip(r);
    docRegion* previous = docDocument::prev_region(r);
    doc.unlink_region(r);
    shpBox moved = old;
    moved.translate(page_break ? shpPoint(0, offset.y) : offset);
    if (r->LockedToLeftMargin()) moved.translate({-moved.left(), 0});
    if (undo != nullptr) undo->Add(create_rgn_move_undo_unit(doc, *r, old));
    r->setBox(moved);
    doc.insert_region(r, 0, false, false);
    if (docDocument::prev_region(r) == previous) {
      r->set_calc_status(status);
    } else {
      r->BlowAwayOldAnswer();
      r->remove_from_compute_list(&doc);
      resend.push_back(r);
    }
    doc.invalidate_rect(shpRect(moved.UL(), moved.LR()), 1);
    r->setSelectState(2);
  }
  for (docRegion* r : resend) {
    r->insert_into_compute_list(&doc);
    if (r->calculates()) {
      r->set_calc_status(r->calc_status() | 0x8001);
      r->UpdateToComputeEngine(doc.engine());
    }
  }
  doc.clr_flag(DF_PARSED);
  for (docRegion* r : moving)
    if (r->region_type() == RK_TEXT || r->region_type() == 4) r->invalidate_self(1);
  if (current != nullptr) {
    doc.set_current_region(current);
    current->setSelectState(0);
    doc.set_marked_run(nullptr, nullptr);
  }
  update_selection_boxes(doc);
  if (page_break_moved) {
    doc.initialize_vert_boundary_array(false);
    doc.UpdateAllViews(HINT_PAGES);
  }
  if (framework == nullptr || framework->hints().size() < 10) doc.UpdateAllViews(HINT_RESULTS);
  doc.document_changed(1);
  if (undo != nullptr) undo->Close(!moving.empty());
  return true;
}

void stretch_region_box(docDocument& doc, dspGraphicsContext*, int32_t x, int32_t y, int code) {
  const shpBox& b = drag_state().base_box;
  drag_state().stretch = stretch_offset(doc, std::max(x, b.left()), std::max(y, b.top()), code);
}

void resize_selected_region(docDocument& doc, dspGraphicsContext* gc, shpPoint p, int code) {
  DragState& d = drag_state();
  if (d.grabbed == nullptr) return;
  bool present = false;
  for (docRegion* r = doc.first_region(); r != nullptr && !present; r = docDocument::next_region(r))
    present = r == d.grabbed;
  if (!present) {  // the region went away during the drag
    d.grabbed = nullptr;
    d.drag_flag = 0;
    d.stretch = {0, 0};
    return;
  }
  draw_stretch_outline(gc);
  shpRect grown(d.base_box.left() - 1, d.base_box.top() - 1, d.base_box.right() + 1, d.base_box.bottom() + 1);
  doc.invalidate_rect(grown, 1);
  const shpPoint by = stretch_offset(doc, p.x, p.y, code);
  doc.document_changed(1);
  docRegion* r = d.grabbed;
  shpBox box = r->getBox();
  box.LR(box.LR() + by);
  if (by.x != 0 || by.y != 0) {
    r->setBox(box);
    r->pack(nullptr, box);
  }
  d.grabbed_box = r->getBox();
  r->setSelectState(0);
  doc.set_marked_run(nullptr, nullptr);
  doc.selection().clear_boxes();
  d.stretch = {0, 0};
  d.drag_flag = 0;
  doc.UpdateAllViews(HINT_REDRAW);
}
