// Collapsing an area behind a bar that keeps its regions, expanding it again, and the queries
// about the area at the free cursor.
#include <vector>

#include "sheetcore/area_bar.h"
#include "sheetcore/document.h"
#include "sheetcore/eq_region.h"
#include "sheetcore/region_obj.h"

namespace {

UndoManager* undo_of(CTessaryDoc* framework) {
  return framework != nullptr ? &framework->undo_manager() : nullptr;
}

struct Markers {
  Lock* start = nullptr;
  Lock* end = nullptr;
};

Markers markers_named(docDocument& doc, const std::string& name) {
  Markers m;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
    Lock* lock = r->castToLock();
    if (lock == nullptr || lock->name() != name) continue;
    (lock->is_start() ? m.start : m.end) = lock;
  }
  return m;
}

}  // namespace

void docDocument::tsCOLLAPSE_LOCKREGIONPAIR() {
  if (current_ != nullptr && current_->castToCollapseBar() != nullptr) return;
  const LockBoxList::Area* area = locks_.find_for_point(cursor_);
  if (area == nullptr) return;
  const LockBoxList::Area kept = *area;
  const Markers m = markers_named(*this, kept.name);
  if (m.start == nullptr || m.end == nullptr) return;
  const int32_t top = m.start->getBox().top();
  const int32_t end_bottom = m.end->getBox().bottom();

  auto* bar = RegionObj<AreaBar>::create();
  if (bar == nullptr) return;
  bar->setBox(m.start->getBox());
  insert_region(bar, 1, true, true);
  if (UndoManager* undo = undo_of(framework_)) undo->Add("CCollapseUndoUnit");
  bar->set_name(kept.name);
  bar->set_locked(kept.locked);
  bar->set_password(kept.password);
  bar->set_option(kept.option);
  selection_.reset();
  if (current_ != nullptr) current_->leave();
  current_ = nullptr;
  locks_.remove_for_region(kept.name);

  std::vector<docRegion*> hidden;
  for (docRegion* r = m.start; r != nullptr; r = next_region(r)) {
    if (r != bar && !r->slave_region()) hidden.push_back(r);
    if (r == m.end) break;
  }
  docDocument* shadow = bar->shadow();
  for (docRegion* r : hidden) {
    unlink_region(r);
    if (eqRegion* eq = r->castToEq(); eq != nullptr && eq->handle() != -3) removeHandle(eq->handle());
    r->translate({0, -(top + 1)});
    shadow->insert_region(r, 0, false, false);
  }
  // The markers keep their pairing and the area's data while hidden.
  m.start->set_partner(m.end);
  m.end->set_partner(m.start);
  m.start->set_locked(kept.locked);
  m.start->set_password(kept.password);

  const int32_t height = end_bottom - (top + 1);
  insert_or_delete_lines(-height, end_bottom);
  const shpBox b = bar->getBox();
  locks_.add({kept.name, b.top(), b.bottom(), kept.locked, kept.password, kept.option, kept.locked_time});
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
  const LockBoxList::Area* area = locks_.find_named(bar->name());
  LockBoxList::Area kept;
  if (area != nullptr) kept = *area;
  kept.name = bar->name();
  locks_.remove_for_region(bar->name());
  docDocument* shadow = bar->shadow();
  std::vector<docRegion*> hidden;
  shpBox span;
  for (docRegion* r = shadow->first_region(); r != nullptr; r = next_region(r))
    if (!r->slave_region()) hidden.push_back(r);
  const int32_t below = bar->getBox().top() + 1;
  if (!hidden.empty() && shadow->get_regions_bounding_box(span) && bar != last_region() &&
      insert_or_delete_lines(span.bottom(), below) != 0) {
    locks_.add(kept);
    return;
  }
  current_->leave();
  current_ = nullptr;
  for (docRegion* r : hidden) {
    shadow->unlink_region(r);
    r->translate({0, below});
    insert_region(r, 0, false, false);
    if (eqRegion* eq = r->castToEq()) {
      if (eq->handle() != -3) addHandle(eq, eq->handle());
      eq->set_status(eq->status() | eqRegion::ST_PENDING);
    }
    r->invalidate_window_rect(1);
  }
  Lock* start = !hidden.empty() ? hidden.front()->castToLock() : nullptr;
  Lock* end = hidden.size() > 1 ? hidden.back()->castToLock() : nullptr;
  if (start != nullptr && end != nullptr) {
    start->set_name(bar->name());
    end->set_name(bar->name());
    start->set_partner(end);
    end->set_partner(start);
    start->set_locked(bar->locked());
    start->set_password(bar->password());
    start->resync();
    end->resync();
    LockBoxList::Area restored = kept;
    restored.top = start->getBox().top();
    restored.bottom = end->getBox().bottom();
    restored.locked = bar->locked();
    restored.password = bar->password();
    locks_.add(restored);
    if (UndoManager* undo = undo_of(framework_)) undo->Add("CExpandUndoUnit");
  }
  remove_region(bar);
  document_changed(1);
  UpdateAllViews(HINT_RESULTS);
}

int docDocument::CursorInLockedArea() { return locks_.area_state_at(cursor_.x, cursor_.y) == 2 ? 1 : 0; }

int docDocument::CursorInUnlockedArea() { return locks_.area_state_at(cursor_.x, cursor_.y) == 1 ? 1 : 0; }

int docDocument::CurrentLockHasPassword() {
  const LockBoxList::Area* area = locks_.find_for_point(cursor_);
  if (area == nullptr) return 0;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r))
    if (auto* bar = dynamic_cast<AreaBar*>(r); bar != nullptr && bar->name() == area->name)
      return bar->locked() && !bar->password().empty() ? 1 : 0;
  return area->locked && !area->password.empty() ? 1 : 0;
}
