// Collapsing an area behind a bar that keeps its regions, expanding it again, and the queries
// about the area at the free cursor.
#include <vector>

#include "sheetcore/area_bar.h"
#include "sheetcore/area_undo_units.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "framework_undo.h"

void docDocument::tsCOLLAPSE_LOCKREGIONPAIR() {
  if (current_ != nullptr && current_->castToCollapseBar() != nullptr) return;
  const LockBox* area = locks_.find_for_point(cursor_);
  if (area == nullptr || area->collapsed != 0 || area->start == nullptr || area->end == nullptr) return;
  const int handle = area->handle;
  const int second = area->second;
  Lock* start = area->start;
  Lock* end = area->end;
  const int32_t top = start->getBox().top();
  const int32_t end_bottom = end->getBox().bottom();

  auto* bar = RegionObj<AreaBar>::create();
  if (bar == nullptr) return;
  bar->setBox(start->getBox());
  insert_region(bar, 1, true, true);
  if (UndoUnits* undo = undo_of(framework_)) undo->Add(create_collapse_undo_unit(*this, *start, *bar));
  selection_.reset();
  if (current_ != nullptr) current_->leave();
  current_ = nullptr;

  std::vector<docRegion*> hidden;
  for (docRegion* r = start; r != nullptr; r = next_region(r)) {
    if (r != bar && !r->slave_region()) hidden.push_back(r);
    if (r == end) break;
  }
  docDocument* shadow = bar->shadow();
  for (docRegion* r : hidden) {
    unlink_region(r);
    if (r->calculates() && r->engine_handle != -3) removeHandle(r->engine_handle);
    r->translate({0, -(top + 1)});
    shadow->insert_region(r, 0, false, false);
  }
  // The markers keep their pairing while hidden; the bar's entry takes the area's lock state.
  start->set_partner(end);
  end->set_partner(start);
  const shpBox b = bar->getBox();
  const int own = collapse_area(locks_, handle, bar, bar->state(), b.UL(), b.LR());
  // The bar's own entry must not keep the space from closing (a locked entry at the free
  // cursor refuses it), or expanding would open space that was never closed.
  locks_.set_state(own, 0, 0);
  insert_or_delete_lines(-(end_bottom - (top + 1)), end_bottom);
  if (bar->state().locked != 0) locks_.set_state(own, 1, second);
  document_changed(1);
  UpdateAllViews(HINT_RESULTS);
}

void docDocument::tsEXPAND_INCLUDE() {
  auto* bar = current_ != nullptr ? dynamic_cast<AreaBar*>(current_) : nullptr;
  if (bar == nullptr) {
    document_changed(1);
    UpdateAllViews(HINT_RESULTS);
    return;
  }
  const int bar_handle = locks_.handle_of(bar);
  const LockBox* entry = locks_.find_by_handle(bar_handle);
  const int locked = entry != nullptr ? entry->locked : 0;
  const int second = entry != nullptr ? entry->second : 0;
  // The bar's own entry must not keep the lines below it from opening.
  if (entry != nullptr) locks_.set_state(bar_handle, 0, 0);
  docDocument* shadow = bar->shadow();
  std::vector<docRegion*> hidden;
  shpBox span;
  for (docRegion* r = shadow->first_region(); r != nullptr; r = next_region(r))
    if (!r->slave_region()) hidden.push_back(r);
  const int32_t below = bar->getBox().top() + 1;
  if (!hidden.empty() && shadow->get_regions_bounding_box(span) && bar != last_region() &&
      insert_or_delete_lines(span.bottom(), below) != 0) {
    if (entry != nullptr) locks_.set_state(bar_handle, locked, second);
    return;
  }
  current_->leave();
  current_ = nullptr;
  for (docRegion* r : hidden) {
    shadow->unlink_region(r);
    r->translate({0, below});
    insert_region(r, 0, false, false);
    if (r->calculates()) {
      if (r->engine_handle != -3)
        addHandle(r, r->engine_handle);
      else
        r->insert_into_compute_list(this);  // read from a file while hidden
      r->set_calc_status(r->calc_status() | docRegion::ANSWER_DUE);
    }
    r->invalidate_window_rect(1);
  }
  Lock* start = !hidden.empty() ? hidden.front()->castToLock() : nullptr;
  Lock* end = hidden.size() > 1 ? hidden.back()->castToLock() : nullptr;
  if (start != nullptr && end != nullptr) {
    start->set_partner(end);
    end->set_partner(start);
    const int handle =
        expand_area(locks_, bar_handle, bar->state(), start, end, start->getBox().UL(), end->getBox().LR());
    if (bar->state().locked != 0) locks_.set_state(handle, 1, second);
    if (UndoUnits* undo = undo_of(framework_)) undo->Add(create_expand_undo_unit(*this, *start, *bar));
  } else {
    locks_.remove_for_region(bar_handle);
  }
  remove_region(bar);
  document_changed(1);
  UpdateAllViews(HINT_RESULTS);
}

int docDocument::CursorInLockedArea() { return locks_.area_state_at(cursor_.x, cursor_.y) == 2 ? 1 : 0; }

int docDocument::CursorInUnlockedArea() { return locks_.area_state_at(cursor_.x, cursor_.y) == 1 ? 1 : 0; }

int docDocument::CurrentLockHasPassword() {
  const LockBox* area = locks_.find_for_point(cursor_);
  if (area == nullptr) return 0;
  if (const AreaBar* bar = area_bar_of(*area))
    return bar->state().locked != 0 && !bar->state().password.empty() ? 1 : 0;
  return area->locked != 0 && !area->password.empty() ? 1 : 0;
}
