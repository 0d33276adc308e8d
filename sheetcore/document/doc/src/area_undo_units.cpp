#include "sheetcore/area_undo_units.h"

#include "sheetcore/area_bar.h"
#include "sheetcore/area_password.h"
#include "sheetcore/document.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/undo_manager.h"
#include "sheetcore/undo_suspension.h"

namespace area_undo {

// The collapse bar whose box, widened by one unit, holds `at`.
CollapseBar* bar_at(docDocument& doc, shpPoint at) {
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
    CollapseBar* bar = r->castToCollapseBar();
    if (bar == nullptr) continue;
    const shpBox b = r->getBox();
    if (at.x >= b.left() - 1 && at.x <= b.right() + 1 && at.y >= b.top() - 1 && at.y <= b.bottom() + 1) return bar;
  }
  return nullptr;
}

// Expands the area collapsed at the point (`expand_`) or collapses the area there again.
class Fold final : public UndoUnit {
 public:
  // Collapsing gives the bar `bar_tag`; either way the document's last tag ends as `last_tag`.
  // `bar` is the undo identity of the bar that stands (or stood) at the point.
  Fold(docDocument& doc, shpPoint at, bool expand, bool redo, unsigned long bar_tag, unsigned long last_tag,
       uint64_t bar)
      : doc_(doc), at_(at), expand_(expand), redo_(redo), bar_tag_(bar_tag), last_tag_(last_tag), bar_(bar) {}
  const char* name() const override {
    if (!redo_) return expand_ ? "CCollapseUndoUnit" : "CExpandUndoUnit";
    return expand_ ? "CExpandRedoUnit" : "CCollapseRedoUnit";
  }

 protected:
  // Undo and redo of a collapse read "Collapse", of an expansion "Expand".
  unsigned description_id() const override { return expand_ != redo_ ? 957 : 958; }
  HRESULT Perform(UndoUnits& manager) override {
    // The top marker's (or bar's) box, whose second corner is the stored point.
    show_undone_box(manager, doc_, shpBox(0, at_.y - Lock::kBarHeight + 1, at_.x, at_.y, 0, at_.y - Lock::kBarHeight + 1));
    if (expand_) {
      CollapseBar* bar = bar_at(doc_, at_);
      if (bar == nullptr) return E_ABORT;  // the history no longer matches the worksheet
      UndoRecordingPause pause(&manager);
      const unsigned long bar_tag = bar->get_region_tag();
      const uint64_t identity = bar->undo_identity();
      const unsigned long last = doc_.get_last_region_tag();
      // The free cursor goes to the bar: left in another locked area it would keep the space
      // from opening.
      doc_.set_cursor(at_);
      doc_.set_current_region(bar);
      doc_.tsEXPAND_INCLUDE();
      if (bar_at(doc_, at_) == bar) return E_FAIL;  // refused: nothing changed
      // The bar's tag is free again.
      doc_.set_last_region_tag(last_tag_);
      bar_tag_ = bar_tag;
      bar_ = identity;
      last_tag_ = last;
      return S_OK;
    }
    UndoRecordingPause pause(&manager);
    if (doc_.current_region() != nullptr) doc_.go_into_limbo();
    doc_.set_current_region(nullptr);
    doc_.set_cursor(at_);
    const unsigned long last = doc_.get_last_region_tag();
    doc_.tsCOLLAPSE_LOCKREGIONPAIR();
    CollapseBar* bar = bar_at(doc_, at_);
    if (bar == nullptr) return E_FAIL;
    // The bar comes back with the tag it had, and steps that knew the old bar find this one.
    bar->set_region_tag(bar_tag_);
    if (auto* undo = dynamic_cast<CUndoManager*>(&manager); undo != nullptr && bar_ != 0)
      undo->alias_identity(bar_, bar->undo_identity());
    bar_ = bar->undo_identity();
    doc_.set_last_region_tag(last_tag_);
    last_tag_ = last;
    return S_OK;
  }
  HRESULT CreateReverseUnit(UndoUnitPtr& out) override {
    out = std::make_shared<Fold>(doc_, at_, !expand_, !redo_, bar_tag_, last_tag_, bar_);
    return S_OK;
  }

 private:
  docDocument& doc_;
  shpPoint at_;
  bool expand_;
  bool redo_;
  unsigned long bar_tag_;
  unsigned long last_tag_;
  uint64_t bar_;
};

// The lock time stamp of the area at the point ("" when none).
std::string lock_stamp_at(docDocument& doc, shpPoint at) {
  const LockBox* area = doc.locked_areas().find_for_point(at);
  if (area == nullptr || area->locked == 0) return {};
  if (const AreaBar* bar = area_bar_of(*area)) return bar->state().time_stamp;
  return area->time_stamp;
}

void restore_lock_stamp(docDocument& doc, shpPoint at, const std::string& stamp) {
  LockBoxList& areas = doc.locked_areas();
  const LockBox* area = areas.find_for_point(at);
  if (area == nullptr || area->locked == 0) return;
  if (AreaBar* bar = area_bar_of(*area)) {
    bar->state().time_stamp = stamp;
    show_state_on(bar, bar->state());
    return;
  }
  const int handle = area->handle;
  areas.set_time_stamp(handle, "");
  areas.set_time_stamp(handle, stamp);
}

// Unlocks the area at the point again (`unlock_`) or locks it again. The password is kept in
// its stored form only.
class LockChange final : public UndoUnit {
 public:
  LockChange(docDocument& doc, shpPoint at, std::string stored, int option, bool unlock, bool redo,
             std::string stamp = {})
      : doc_(doc), at_(at), stored_(std::move(stored)), option_(option), unlock_(unlock), redo_(redo),
        stamp_(std::move(stamp)) {}
  ~LockChange() override { stored_.assign(stored_.size(), '\0'); }
  const char* name() const override {
    if (!redo_) return unlock_ ? "CLockUndoUnit" : "CUnlockUndoUnit";
    return unlock_ ? "CUnlockRedoUnit" : "CLockRedoUnit";
  }

 protected:
  unsigned description_id() const override { return unlock_ != redo_ ? 980 : 981; }
  HRESULT Perform(UndoUnits& manager) override {
    UndoRecordingPause pause(&manager);
    if (doc_.current_region() != nullptr) doc_.go_into_limbo();
    doc_.set_cursor(at_);
    if (unlock_) {
      stamp_ = lock_stamp_at(doc_, at_);
      if (!stored_.empty()) {
        // The user proves the password again; the prompt unlocks the area itself.
        auto* undo = dynamic_cast<CUndoManager*>(&manager);
        if (undo == nullptr || !undo->prompt_unlock()) return E_FAIL;
      } else {
        std::string none;
        doc_.unlock_cmd(none);
      }
      doc_.document_changed(1);
    } else {
      std::string plain = scramble_area_password(stored_);
      doc_.lock_cmd(plain, option_);
      plain.assign(plain.size(), '\0');
      // Locked again, the area shows when it was first locked.
      if (!stamp_.empty()) restore_lock_stamp(doc_, at_, stamp_);
    }
    doc_.UpdateAllViews(HINT_REDRAW);
    return S_OK;
  }
  HRESULT CreateReverseUnit(UndoUnitPtr& out) override {
    out = std::make_shared<LockChange>(doc_, at_, stored_, option_, !unlock_, !redo_, stamp_);
    return S_OK;
  }

 private:
  docDocument& doc_;
  shpPoint at_;
  std::string stored_;
  int option_;
  bool unlock_;
  bool redo_;
  std::string stamp_;  // the lock's time stamp, taken when undoing it
};

}  // namespace area_undo

UndoUnitPtr create_collapse_undo_unit(docDocument& doc, const Lock& top_marker, const docRegion& bar) {
  // The bar took the tag after the last one; expanding gives it back.
  const unsigned long tag = bar.get_region_tag();
  const unsigned long before = tag > 0 && tag - 1 < doc.get_last_region_tag() ? tag - 1 : doc.get_last_region_tag();
  return std::make_shared<area_undo::Fold>(doc, const_cast<Lock&>(top_marker).getBox().LR(), true, false, tag, before,
                                           bar.undo_identity());
}

UndoUnitPtr create_expand_undo_unit(docDocument& doc, const Lock& top_marker, const docRegion& bar) {
  return std::make_shared<area_undo::Fold>(doc, const_cast<Lock&>(top_marker).getBox().LR(), false, false,
                                           bar.get_region_tag(), doc.get_last_region_tag(), bar.undo_identity());
}

UndoUnitPtr create_lock_undo_unit(docDocument& doc, shpPoint at, const std::string& password, int option) {
  return std::make_shared<area_undo::LockChange>(doc, at, scramble_area_password(password), option != 0 ? 1 : 0,
                                                 true, false);
}

UndoUnitPtr create_unlock_undo_unit(docDocument& doc, shpPoint at, const std::string& password, int option,
                                    const std::string& stamp) {
  return std::make_shared<area_undo::LockChange>(doc, at, scramble_area_password(password), option != 0 ? 1 : 0,
                                                 false, false, stamp);
}
