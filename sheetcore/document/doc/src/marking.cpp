// Marked regions (the run from the first to the last marked region), the tests that enable
// editing commands, Delete and Cut on regions, the end of a selection drag and redraw requests.
#include <algorithm>

#include "app/busy_section.h"
#include "sheetcore/document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/region_kinds.h"

namespace {

bool corners_free(const LockBoxList& locks, const shpBox& b) {
  return !locks.locked_at(b.UL(), 0) && !locks.locked_at(b.LR(), 0);
}

// 1 when a marked region passes `test`, else 0.
template <class Test>
int any_marked(docDocument& doc, Test test) {
  std::vector<docRegion*> marked;
  doc.get_marked_regions(marked);
  return std::any_of(marked.begin(), marked.end(), test) ? 1 : 0;
}

// The partner of a lock marker; null for other regions and for a marker without one.
const Lock* lock_partner(docRegion* r) {
  const Lock* l = r->castToLock();
  return l != nullptr ? l->partner() : nullptr;
}

}  // namespace

void docDocument::mark_all_regions() {
  first_marked_ = first_region();
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) {
    if (corners_free(locks_, r->getBox()))
      r->setSelectState(2);
    else if (r == first_marked_)
      first_marked_ = next_region(r);
  }
  last_marked_ = first_marked_ != nullptr ? last_region() : nullptr;
}

void docDocument::mark_regions() {
  if (first_marked_ == nullptr) return;
  docRegion* r = first_marked_;
  for (; r != nullptr && r != last_marked_; r = next_region(r)) r->setSelectState(2);
  if (last_marked_ == nullptr) last_marked_ = last_region();
}

void docDocument::unmark_regions(int) {
  for (docRegion* r = first_marked_; r != nullptr; r = next_region(r)) {
    r->setSelectState(0);
    if (r == last_marked_) break;
  }
  first_marked_ = last_marked_ = nullptr;
}

void docDocument::unmark_all_regions() {
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) r->setSelectState(0);
}

int docDocument::get_marked_regions(std::vector<docRegion*>& out) {
  if (first_marked_ == nullptr) return 0;
  if (first_marked_ == last_marked_) {
    out.push_back(first_marked_);
    return 1;
  }
  for (docRegion* r = first_marked_; r != nullptr; r = next_region(r)) {
    if (r == last_marked_) {
      out.push_back(r);
      break;
    }
    if (r->getSelectState() == 2) out.push_back(r);
  }
  return 1;
}

int docDocument::marked_region_in_box(const shpBox& box) {
  return any_marked(*this, [&](docRegion* r) {
    return r->getSelectState() == 2 && r->castToPBreak() == nullptr && r->getBox().overlaps(box);
  });
}

int docDocument::num_print_selected() {
  int n = 0;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) n += r->print_selected() ? 1 : 0;
  return n;
}

// Its own flag, or a tag not above the handbook bound (the handbook's own regions).
bool docDocument::protected_region(docRegion* r) const {
  return r->is_protected() || r->get_region_tag() <= handbook_tag_ub_;
}

int docDocument::selection_has_protected_region() {
  if (protection_ <= 1) return 0;
  if (current_ != nullptr) return protected_region(current_) ? 1 : 0;
  return any_marked(*this, [&](docRegion* r) { return protected_region(r); });
}

int docDocument::selection_has_unpaired_lock() {
  return any_marked(*this, [](docRegion* r) {
    const Lock* partner = lock_partner(r);
    return partner != nullptr && partner->getSelectState() != 2;
  });
}

int docDocument::selection_has_lock_pair() {
  return any_marked(*this, [](docRegion* r) {
    const Lock* partner = lock_partner(r);
    return partner != nullptr && partner->getSelectState() == 2;
  });
}

int docDocument::selection_is_in_lock_area() {
  return any_marked(*this, [&](docRegion* r) { return locks_.locked_at(r->getBox().alignPt(), 0); });
}

int docDocument::selection_is_locked_lock() {
  return any_marked(*this, [](docRegion* r) {
    const Lock* l = r->castToLock();
    const CollapseBar* c = r->castToCollapseBar();
    return (l != nullptr && l->locked()) || (c != nullptr && c->locked());
  });
}

int docDocument::check_delete_delete() {
  return current_ == nullptr && first_marked_ == nullptr ? 1 : 0;
}

int docDocument::should_enter_on_selectend(docRegion* region) {
  if (region == nullptr) return 0;
  if (protection_ > 1 && protected_region(region)) return 0;
  if (region->castToPBreak() != nullptr) return 0;
  if (region->castToLock() != nullptr || region->castToCollapseBar() != nullptr) return 1;
  if (locks_.locked_at(region->getBox().UL(), 0)) return 0;
  return 1;
}

void docDocument::ll_delete_regions_cmd() {
  if (current_ != nullptr) {
    first_marked_ = current_;
    current_->setSelectState(2);
    current_->invalidate_window_rect(1);
  }
  if (empty() || first_marked_ == nullptr) return;
  if (last_marked_ == nullptr) last_marked_ = first_marked_;
  std::vector<docRegion*> marked;
  get_marked_regions(marked);
  if (current_ != nullptr && std::find(marked.begin(), marked.end(), current_) != marked.end()) {
    current_->leave();
    current_ = nullptr;
  }
  for (docRegion* r : marked) {
    r->invalidate_window_rect(1);
    remove_region_recorded(*this, r);
  }
  first_marked_ = last_marked_ = nullptr;
  document_changed(1);
  selection_.reset();
}

void docDocument::delete_regions_cmd() {
  if (locks_.locked_at(cursor_, 0)) return;
  if (current_ == nullptr && first_marked_ == nullptr) return;
  if (selection_has_unpaired_lock() != 0 || selection_is_in_lock_area() != 0) return;
  if (current_ != nullptr) {
    const shpPoint at(current_->getBox().left(), current_->getBox().alignPtY());
    ll_delete_regions_cmd();
    shpPoint snapped = at;
    snap_point_to_grid(snapped);
    cursor_ = snapped;
    return;
  }
  UndoUnits* undo = framework_ != nullptr ? &framework_->undo_manager() : nullptr;
  if (undo != nullptr) undo->Open("delete regions");
  begin_busy();
  ll_delete_regions_cmd();
  end_busy();
  if (undo != nullptr) undo->Close(true);
}

int docDocument::DeleteForCut() {
  UndoUnits* undo = framework_ != nullptr ? &framework_->undo_manager() : nullptr;
  if (undo != nullptr) undo->Open("cut");
  if (current_ == nullptr) {
    delete_regions_cmd();
  } else if (Lock* lock = current_->castToLock()) {
    if (lock->locked()) {
      if (undo != nullptr) undo->Close(false);
      return 0;
    }
    locks_.remove_for_region(locks_.handle_of(lock));
    Lock* partner = lock->partner();
    current_ = nullptr;
    for (Lock* l : {lock, partner}) {
      if (l == nullptr) continue;
      l->invalidate_window_rect(1);
      if (partner != nullptr && l == lock) partner->set_partner(nullptr);
      remove_region_recorded(*this, l);
    }
    document_changed(1);
  } else if (current_->DeleteForCut() || current_->empty_region()) {
    docRegion* r = current_;
    const shpPoint at = r->getBox().UL();
    r->invalidate_window_rect(1);
    current_ = nullptr;
    remove_region_recorded(*this, r);
    document_changed(1);
    cursor_ = at;
  }
  if (undo != nullptr) undo->Close(true);
  return 0;
}

void docDocument::select_end_cmd(dspGraphicsContext*, const std::vector<docRegion*>& caught) {
  if (mouse_selection_ == 0) return;
  mouse_selection_ = 0;
  docRegion* only = caught.size() == 1 ? caught.front() : nullptr;
  if (only != nullptr && should_enter_on_selectend(only) != 0) {
    invalidate_cursor();
    unmark_regions();
    go_into_limbo();
    current_ = only;
    const shpBox b = only->getBox();
    // A text region is entered at its top-left, any other 9 units inside it.
    const bool text = only->region_type() == RK_TEXT;
    const shpRect inside = to_child_coords(
        only, shpRect(b.left() + (text ? 0 : 9), b.top() + (text ? 0 : 9), 0, 0));
    only->enter(inside.left(), inside.top(), 2);
  } else if (current_ != nullptr) {
    if ((current_->calc_status() & 0x8001) != 0) current_->UpdateToComputeEngine(engine_);
  }
  UpdateAllViews(HINT_RESULTS);
  UpdateAllViews(HINT_REDRAW);
}

void docDocument::invalidate_all_regions() {
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) {
    r->invalidate_window_rect(1);
    r->pack(nullptr);
    r->invalidate_window_rect(1);
  }
}

void docDocument::invalidate_marked_regions() {
  std::vector<docRegion*> marked;
  get_marked_regions(marked);
  for (docRegion* r : marked) r->invalidate_window_rect(1);
}

int docDocument::draw_marked_regions(dspGraphicsContext* gc) {
  if (first_marked_ == nullptr) return 0;
  for (docRegion* r = first_marked_; r != nullptr; r = next_region(r)) {
    if (r->getSelectState() == 2) r->showBox(gc);
    if (r == last_marked_) break;
  }
  return 1;
}
