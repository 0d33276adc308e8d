#include "sheetcore/region_undo_units.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/lock_box_list.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/undo_manager.h"
#include "sheetcore/undo_suspension.h"

UndoUnits* undo_manager_of(docDocument& doc) {
  return doc.framework() != nullptr ? &doc.framework()->undo_manager() : nullptr;
}

docRegion* find_region_by_undo_identity(docDocument& doc, uint64_t identity) {
  if (auto* manager = dynamic_cast<CUndoManager*>(undo_manager_of(doc))) identity = manager->current_identity(identity);
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (r->undo_identity() == identity) return r;
  return nullptr;
}

void show_undone_box(UndoUnits& manager, docDocument& doc, const shpBox& box) {
  uint32_t state = 0;
  if (manager.GetOpenParentState(state) != S_FALSE || doc.framework() == nullptr) return;
  doc.framework()->host().ensure_visible(shpBox(box.left(), box.top(), box.left() + 1, box.bottom(), box.left(), box.top()));
}

namespace region_undo {

struct RegionDestroyer {
  void operator()(docRegion* r) const {
    if (r != nullptr) r->destroy();
  }
};
using OwnedRegion = std::unique_ptr<docRegion, RegionDestroyer>;

// docDocument::remove_region without destroying: the region keeps its tag, attributes and
// hidden list.
OwnedRegion take_region(docDocument& doc, docRegion* region) {
  if (Lock* lock = region->castToLock()) doc.locked_areas().remove_for_region(doc.locked_areas().handle_of(lock));
  if (doc.framework() != nullptr) doc.framework()->HideErrorTip(region);
  doc.selection().forget(region);
  if (doc.current_region() == region) doc.set_current_region(nullptr);
  const std::string name = region->get_tag_attribute();
  if (!name.empty() && doc.tagged_region(name) == region) doc.forget_tag_name(name);
  region->remove_from_compute_list(&doc);
  doc.unlink_region(region);
  return OwnedRegion(region);
}

// The undo identity of a marker's partner (0 for none or another region).
uint64_t partner_identity(docRegion& region) {
  Lock* lock = region.castToLock();
  return lock != nullptr && lock->partner() != nullptr ? lock->partner()->undo_identity() : 0;
}

// The partner of a marker being put back: the one it had when taken out, else (the marker
// taken out second lost its partner to the first) the nearest unpaired marker of the other
// kind and the same name on the right side of it.
Lock* partner_to_restore(docDocument& doc, Lock& marker, uint64_t partner_id) {
  Lock* best = nullptr;
  const int32_t top = marker.getBox().top();
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
    Lock* other = r->castToLock();
    if (other == nullptr || other == &marker || other->is_start() == marker.is_start()) continue;
    if (partner_id != 0 && other->undo_identity() == partner_id) return other;
    if (other->partner() != nullptr || other->name() != marker.name()) continue;
    const int32_t distance = other->getBox().top() - top;
    if ((distance > 0) != marker.is_start()) continue;
    if (best == nullptr || std::abs(distance) < std::abs(best->getBox().top() - top)) best = other;
  }
  return best;
}

// A marker put back pairs with its partner when that is in the worksheet, and their area is
// listed again: a marker that leaves the worksheet unpairs, and its area leaves the list.
void relist_area_of(docDocument& doc, Lock& marker, uint64_t partner_id) {
  Lock* partner = partner_to_restore(doc, marker, partner_id);
  if (partner == nullptr) return;
  marker.set_partner(partner);
  partner->set_partner(&marker);
  marker.resync();
  partner->resync();
  LockBoxList& areas = doc.locked_areas();
  if (areas.handle_of(&marker) != 0 || areas.handle_of(partner) != 0) return;
  Lock& start = marker.is_start() ? marker : *partner;
  Lock& end = marker.is_start() ? *partner : marker;
  const int handle = areas.add_area(start.getBox().UL(), end.getBox().LR());
  areas.set_markers(handle, 1, &start);
  areas.set_markers(handle, 0, &end);
  if (start.locked()) {
    const std::string stamp = start.getTimeStamp();
    areas.lock(handle, start.password(), 0);
    areas.set_time_stamp(handle, "");
    areas.set_time_stamp(handle, stamp);
  }
}

class RegionRestore;

// Takes a live region out (the undo of a creation, the redo of a deletion).
class RegionRemoval final : public UndoUnit {
 public:
  RegionRemoval(docDocument& doc, uint64_t identity, unsigned long last_tag, bool redo)
      : doc_(doc), identity_(identity), last_tag_(last_tag), redo_(redo) {}
  const char* name() const override { return redo_ ? "CRgnDeleteRedoUnit" : "CRgnCreateUndoUnit"; }

 protected:
  unsigned description_id() const override { return redo_ ? 952 : 951; }
  HRESULT Perform(UndoUnits& manager) override;
  HRESULT CreateReverseUnit(UndoUnitPtr& out) override;

 private:
  docDocument& doc_;
  uint64_t identity_;
  unsigned long last_tag_;
  bool redo_;
  OwnedRegion taken_;
  uint64_t partner_taken_ = 0;
  unsigned long last_tag_taken_ = 0;
};

// Puts a region it owns back (the undo of a deletion, the redo of a creation).
class RegionRestore final : public UndoUnit {
 public:
  RegionRestore(docDocument& doc, OwnedRegion region, uint64_t partner, unsigned long last_tag, bool redo)
      : doc_(doc), region_(std::move(region)), partner_(partner), last_tag_(last_tag), redo_(redo) {}
  const char* name() const override { return redo_ ? "CRgnCreateRedoUnit" : "CRgnDeleteUndoUnit"; }

 protected:
  unsigned description_id() const override { return redo_ ? 951 : 952; }
  HRESULT Perform(UndoUnits& manager) override {
    if (region_ == nullptr) return E_ABORT;
    show_undone_box(manager, doc_, region_->getBox());
    UndoRecordingPause pause(&manager);
    docRegion* r = region_.release();
    identity_ = r->undo_identity();
    last_tag_restored_ = doc_.get_last_region_tag();
    doc_.insert_region(r, 0, true, false);
    // Tags count up: of the units of one action, run oldest first, the highest holds.
    if (last_tag_ > doc_.get_last_region_tag()) doc_.set_last_region_tag(last_tag_);
    if (Lock* lock = r->castToLock()) {
      lock->resync();
      relist_area_of(doc_, *lock, partner_);
    }
    // Registered again, it is calculated as a typed region is; what depends on it follows.
    if (r->calculates() && doc_.engine() != nullptr && !doc_.get_inhibit()) doc_.answer_cycle().fetch(*r);
    r->invalidate_window_rect(1);
    doc_.UpdateAllViews(HINT_RESULTS);
    doc_.UpdateAllViews(HINT_REDRAW);
    return S_OK;
  }
  HRESULT CreateReverseUnit(UndoUnitPtr& out) override {
    out = std::make_shared<RegionRemoval>(doc_, identity_, last_tag_restored_, !redo_);
    return S_OK;
  }

 private:
  docDocument& doc_;
  OwnedRegion region_;
  uint64_t partner_;
  unsigned long last_tag_;
  bool redo_;
  uint64_t identity_ = 0;
  unsigned long last_tag_restored_ = 0;
};

HRESULT RegionRemoval::Perform(UndoUnits& manager) {
  docRegion* r = find_region_by_undo_identity(doc_, identity_);
  if (r == nullptr) return E_ABORT;  // the history no longer matches the worksheet
  show_undone_box(manager, doc_, r->getBox());
  UndoRecordingPause pause(&manager);
  r->invalidate_window_rect(1);
  last_tag_taken_ = doc_.get_last_region_tag();
  partner_taken_ = partner_identity(*r);
  taken_ = take_region(doc_, r);
  // The tag the creation took is free again; of one action's units the lowest holds.
  if (last_tag_ < doc_.get_last_region_tag()) doc_.set_last_region_tag(last_tag_);
  doc_.document_changed(1);
  doc_.UpdateAllViews(HINT_RESULTS);
  doc_.UpdateAllViews(HINT_REDRAW);
  return S_OK;
}

HRESULT RegionRemoval::CreateReverseUnit(UndoUnitPtr& out) {
  out = std::make_shared<RegionRestore>(doc_, std::move(taken_), partner_taken_, last_tag_taken_, !redo_);
  return S_OK;
}

// Moves a region back to a stored box, with the tag it had there.
class RegionMove final : public RegionSwapUnit<RegionMove> {
 public:
  RegionMove(docDocument& doc, docRegion& region, const shpBox& before)
      : RegionSwapUnit(doc, region.undo_identity()), box_(before), tag_(region.get_region_tag()) {}
  const char* name() const override { return "CRgnMoveUndoUnit"; }

 protected:
  unsigned description_id() const override { return 962; }
  HRESULT Perform(UndoUnits& manager) override {
    docRegion* r = region();
    if (r == nullptr) return E_ABORT;
    show_undone_box(manager, doc_, box_);
    UndoRecordingPause pause(&manager);
    const shpBox target = box_;
    const unsigned long tag = tag_;
    box_ = r->getBox();
    tag_ = r->get_region_tag();
    r->setSelectState(0);
    r->invalidate_window_rect(1);
    doc_.reposition_region(r, target);
    r->set_region_tag(tag);
    r->invalidate_window_rect(1);
    doc_.UpdateAllViews(HINT_REDRAW);
    return S_OK;
  }

 private:
  shpBox box_;
  unsigned long tag_;
};

// Deletes (`insert` false) or inserts blank space again.
class LinesUnit final : public UndoUnit {
 public:
  LinesUnit(docDocument& doc, bool insert, int distance, int y, bool redo, std::vector<uint64_t> moved = {})
      : doc_(doc), insert_(insert), distance_(distance), y_(y), redo_(redo), moved_(std::move(moved)) {}
  // The undo of an insertion deletes; its redo inserts.
  const char* name() const override {
    if (!redo_) return insert_ ? "CDelLinesUndoUnit" : "CInsLinesUndoUnit";
    return insert_ ? "CInsLinesRedoUnit" : "CDelLinesRedoUnit";
  }

 protected:
  unsigned description_id() const override { return insert_ == redo_ ? 960 : 961; }
  HRESULT Perform(UndoUnits&) override {
    if (docRegion* current = doc_.current_region()) current->invalidate_window_rect(1);
    doc_.invalidate_cursor();
    // The band [y, y + distance) is made or closed. Closing it may have moved regions next
    // to ones above the band: opening it again moves exactly those back.
    // The document refuses to change lines while the free cursor is in a locked area, wherever
    // the lines are: the step runs with the cursor above the worksheet, in no area.
    const shpPoint cursor = doc_.cursor_delta();
    doc_.set_cursor(shpPoint(cursor.x, -1));
    if (!insert_) {
      moved_ = regions_from(doc_, y_ + distance_);
      doc_.insert_or_delete_lines(-distance_, y_ + distance_);
    } else if (moved_.empty()) {
      doc_.insert_or_delete_lines(distance_, y_);
    } else {
      // The areas that closing the band moved are those whose top marker or bar moved; an area
      // that starts inside the band stayed, though its top is now as low as the moved ones.
      LockBoxList& areas = doc_.locked_areas();
      for (uint64_t identity : moved_) {
        docRegion* r = find_region_by_undo_identity(doc_, identity);
        if (r == nullptr) continue;
        r->translate({0, distance_});
        Lock* lock = r->castToLock();
        if ((lock != nullptr && lock->is_start()) || r->castToCollapseBar() != nullptr)
          if (LockBox* area = areas.find_by_handle(areas.handle_of(r))) {
            area->top += distance_;
            area->bottom += distance_;
            area->align_y += distance_;
          }
      }
      doc_.document_changed(1);
    }
    doc_.set_cursor(cursor);
    doc_.UpdateAllViews(HINT_REDRAW);
    return S_OK;
  }
  HRESULT CreateReverseUnit(UndoUnitPtr& out) override {
    out = std::make_shared<LinesUnit>(doc_, !insert_, distance_, y_, !redo_, insert_ ? std::vector<uint64_t>{} : moved_);
    return S_OK;
  }

 private:
  docDocument& doc_;
  bool insert_;
  int distance_;
  int y_;
  bool redo_;
  std::vector<uint64_t> moved_;
};

class Repaginate final : public UndoUnit {
 public:
  Repaginate(docDocument& doc, int mode) : doc_(doc), mode_(mode) {}
  const char* name() const override { return "CRepaginateUndoUnit"; }

 protected:
  unsigned description_id() const override { return 966; }
  HRESULT Perform(UndoUnits& manager) override {
    UndoRecordingPause pause(&manager);
    doc_.initialize_vert_boundary_array(mode_ == 1);
    doc_.UpdateAllViews(HINT_PAGES);
    return S_OK;
  }
  HRESULT CreateReverseUnit(UndoUnitPtr& out) override {
    out = std::make_shared<Repaginate>(doc_, mode_ == 1 ? 0 : 1);
    return S_OK;
  }

 private:
  docDocument& doc_;
  int mode_;
};

}  // namespace region_undo

UndoUnitPtr create_rgn_create_undo_unit(docDocument& doc, docRegion& region) {
  // A new region took the tag after the last one; undoing gives that tag back.
  const unsigned long last = doc.get_last_region_tag();
  const unsigned long tag = region.get_region_tag();
  const unsigned long before = tag > 0 && tag - 1 < last ? tag - 1 : last;
  return std::make_shared<region_undo::RegionRemoval>(doc, region.undo_identity(), before, false);
}

void remove_region_recorded(docDocument& doc, docRegion* region) {
  UndoUnits* manager = undo_manager_of(doc);
  if (manager == nullptr || manager->blocked()) {
    doc.remove_region(region);
    return;
  }
  const unsigned long last = doc.get_last_region_tag();
  const uint64_t partner = region_undo::partner_identity(*region);
  region_undo::OwnedRegion taken = region_undo::take_region(doc, region);
  manager->Add(std::make_shared<region_undo::RegionRestore>(doc, std::move(taken), partner, last, false));
}

UndoUnitPtr create_rgn_move_undo_unit(docDocument& doc, docRegion& region) {
  return std::make_shared<region_undo::RegionMove>(doc, region, region.getBox());
}

UndoUnitPtr create_rgn_move_undo_unit(docDocument& doc, docRegion& region, const shpBox& before) {
  return std::make_shared<region_undo::RegionMove>(doc, region, before);
}

std::vector<uint64_t> regions_from(docDocument& doc, int y) {
  std::vector<uint64_t> out;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (r->getBox().top() >= y) out.push_back(r->undo_identity());
  return out;
}

UndoUnitPtr create_lines_undo_unit(docDocument& doc, bool inserted, int distance, int y,
                                   std::vector<uint64_t> moved) {
  return std::make_shared<region_undo::LinesUnit>(doc, !inserted, distance, y, false, std::move(moved));
}

UndoUnitPtr create_repaginate_undo_unit(docDocument& doc, int mode_to_apply) {
  return std::make_shared<region_undo::Repaginate>(doc, mode_to_apply);
}
