#include "control_size_undo.h"

#include <memory>
#include <utility>

#include "control_sizing.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/undo_unit.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

namespace control_size_undo {

// The hosted control of the region a unit names; all null when the history no longer matches
// the worksheet.
struct Hosted {
  eqRegion* eq = nullptr;
  CLWEqItem* item = nullptr;
  CLWItem* control = nullptr;
};
Hosted hosted_in(docRegion* found) {
  Hosted h;
  h.eq = found != nullptr ? found->castToEq() : nullptr;
  h.item = h.eq != nullptr ? dynamic_cast<CLWEqItem*>(h.eq->component_control_item()) : nullptr;
  h.control = h.item != nullptr ? h.item->component_item() : nullptr;
  return h;
}

// Adds a unit made for the region's document to its undo manager, unless there is none or it
// is blocked (an undo running).
template <class Unit, class... Args>
void add_unit(eqRegion& region, Args&&... args) {
  docDocument* doc = region.document();
  UndoUnits* manager = doc != nullptr ? undo_manager_of(*doc) : nullptr;
  if (manager == nullptr || manager->blocked()) return;
  manager->Add(std::make_shared<Unit>(*doc, region.undo_identity(), std::forward<Args>(args)...));
}

class ControlSizeUndoUnit final : public RegionSwapUnit<ControlSizeUndoUnit> {
 public:
  ControlSizeUndoUnit(docDocument& doc, uint64_t identity, shpPoint size) : RegionSwapUnit(doc, identity), size_(size) {}
  const char* name() const override { return "CControlSizeUndoUnit"; }

 protected:
  // The description of an equation edit.
  unsigned description_id() const override { return 950; }
  HRESULT Perform(UndoUnits&) override {
    const Hosted h = hosted_in(region());
    if (h.control == nullptr) return E_ABORT;
    const shpPoint present = h.control->size();
    control_sizing::resize(*h.control, size_);
    h.item->on_item_changed();
    h.eq->pack_and_invalidate(0);
    doc_.document_changed(1);
    doc_.UpdateAllViews(HINT_REDRAW);
    size_ = present;
    return S_OK;
  }

 private:
  shpPoint size_;
};

class ControlStateUndoUnit final : public RegionSwapUnit<ControlStateUndoUnit> {
 public:
  ControlStateUndoUnit(docDocument& doc, uint64_t identity, std::vector<uint8_t> state)
      : RegionSwapUnit(doc, identity), state_(std::move(state)) {}
  const char* name() const override { return "CControlStateUndoUnit"; }

 protected:
  unsigned description_id() const override { return 950; }
  HRESULT Perform(UndoUnits&) override {
    const Hosted h = hosted_in(region());
    if (h.control == nullptr) return E_ABORT;
    std::vector<uint8_t> present = h.control->state_bytes();
    if (!h.control->restore_state(state_)) return E_ABORT;
    h.item->keep_state(state_);
    h.item->on_item_changed();
    h.eq->Update();
    doc_.document_changed(1);
    doc_.UpdateAllViews(HINT_RESULTS);
    state_ = std::move(present);
    return S_OK;
  }

 private:
  std::vector<uint8_t> state_;
};

}  // namespace control_size_undo

void record_control_size(eqRegion& region, shpPoint size_before) {
  control_size_undo::add_unit<control_size_undo::ControlSizeUndoUnit>(region, size_before);
}

void record_control_state(eqRegion& region, std::vector<uint8_t> state_before) {
  control_size_undo::add_unit<control_size_undo::ControlStateUndoUnit>(region, std::move(state_before));
}
