#include "sheetcore/region_undo_units.h"

#include <utility>
#include <vector>

#include "sheetcore/document.h"
#include "sheetcore/document_host.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/undo_suspension.h"

UndoUnits* undo_manager_of(docDocument& doc) {
  return doc.framework() != nullptr ? &doc.framework()->host().undo_units() : nullptr;
}

docRegion* find_region_by_undo_identity(docDocument& doc, uint64_t identity) {
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (r->undo_identity() == identity) return r;
  return nullptr;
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
  unsigned long last_tag_taken_ = 0;
};

// Puts a region it owns back (the undo of a deletion, the redo of a creation).
class RegionRestore final : public UndoUnit {
 public:
  RegionRestore(docDocument& doc, OwnedRegion region, unsigned long last_tag, bool redo)
      : doc_(doc), region_(std::move(region)), last_tag_(last_tag), redo_(redo) {}
  const char* name() const override { return redo_ ? "CRgnCreateRedoUnit" : "CRgnDeleteUndoUnit"; }

 protected:
  unsigned description_id() const override { return redo_ ? 951 : 952; }
  HRESULT Perform(UndoUnits& manager) override {
    if (region_ == nullptr) return E_ABORT;
    UndoRecordingPause pause(&manager);
    docRegion* r = region_.release();
    identity_ = r->undo_identity();
    last_tag_restored_ = doc_.get_last_region_tag();
    doc_.insert_region(r, 0, true, false);
    // Tags count up: of the units of one action, run oldest first, the highest holds.
    if (last_tag_ > doc_.get_last_region_tag()) doc_.set_last_region_tag(last_tag_);
    if (Lock* lock = r->castToLock()) lock->resync();
    r->invalidate_window_rect(1);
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
  unsigned long last_tag_;
  bool redo_;
  uint64_t identity_ = 0;
  unsigned long last_tag_restored_ = 0;
};

HRESULT RegionRemoval::Perform(UndoUnits& manager) {
  docRegion* r = find_region_by_undo_identity(doc_, identity_);
  if (r == nullptr) return E_ABORT;  // the history no longer matches the worksheet
  UndoRecordingPause pause(&manager);
  r->invalidate_window_rect(1);
  last_tag_taken_ = doc_.get_last_region_tag();
  taken_ = take_region(doc_, r);
  // The tag the creation took is free again; of one action's units the lowest holds.
  if (last_tag_ < doc_.get_last_region_tag()) doc_.set_last_region_tag(last_tag_);
  doc_.document_changed(1);
  doc_.UpdateAllViews(HINT_REDRAW);
  return S_OK;
}

HRESULT RegionRemoval::CreateReverseUnit(UndoUnitPtr& out) {
  out = std::make_shared<RegionRestore>(doc_, std::move(taken_), last_tag_taken_, !redo_);
  return S_OK;
}

// Moves a region back to a stored box, with the tag it had there.
class RegionMove final : public UndoUnit {
 public:
  RegionMove(docDocument& doc, docRegion& region, const shpBox& before)
      : doc_(doc), identity_(region.undo_identity()), box_(before), tag_(region.get_region_tag()) {}
  const char* name() const override { return "CRgnMoveUndoUnit"; }

 protected:
  unsigned description_id() const override { return 962; }
  HRESULT Perform(UndoUnits& manager) override {
    docRegion* r = find_region_by_undo_identity(doc_, identity_);
    if (r == nullptr) return E_ABORT;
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
  HRESULT CreateReverseUnit(UndoUnitPtr& out) override {
    out = std::make_shared<RegionMove>(*this);
    return S_OK;
  }

 private:
  docDocument& doc_;
  uint64_t identity_;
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
    if (!insert_) {
      moved_ = regions_from(doc_, y_ + distance_);
      doc_.insert_or_delete_lines(-distance_, y_ + distance_);
    } else if (moved_.empty()) {
      doc_.insert_or_delete_lines(distance_, y_);
    } else {
      for (uint64_t identity : moved_)
        if (docRegion* r = find_region_by_undo_identity(doc_, identity)) r->translate({0, distance_});
      doc_.locked_areas().shift_below(distance_, y_ - 1);
      doc_.document_changed(1);
    }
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
  region_undo::OwnedRegion taken = region_undo::take_region(doc, region);
  manager->Add(std::make_shared<region_undo::RegionRestore>(doc, std::move(taken), last, false));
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
