#include "control_size_undo.h"

#include <memory>

#include "control_sizing.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/undo_unit.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

namespace control_size_undo {

class ControlSizeUndoUnit final : public RegionSwapUnit<ControlSizeUndoUnit> {
 public:
  ControlSizeUndoUnit(docDocument& doc, uint64_t identity, shpPoint size) : RegionSwapUnit(doc, identity), size_(size) {}
  const char* name() const override { return "CControlSizeUndoUnit"; }

 protected:
  // The description of an equation edit.
  unsigned description_id() const override { return 950; }
  HRESULT Perform(UndoUnits&) override {
    docRegion* found = region();
    eqRegion* eq = found != nullptr ? found->castToEq() : nullptr;
    auto* item = eq != nullptr ? dynamic_cast<CLWEqItem*>(eq->component_control_item()) : nullptr;
    CLWItem* control = item != nullptr ? item->component_item() : nullptr;
    if (control == nullptr) return E_ABORT;  // the history no longer matches the worksheet
    const shpPoint present = control->size();
    control_sizing::resize(*control, size_);
    item->on_item_changed();
    eq->pack_and_invalidate(0);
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
    docRegion* found = region();
    eqRegion* eq = found != nullptr ? found->castToEq() : nullptr;
    auto* item = eq != nullptr ? dynamic_cast<CLWEqItem*>(eq->component_control_item()) : nullptr;
    CLWItem* control = item != nullptr ? item->component_item() : nullptr;
    if (control == nullptr) return E_ABORT;
    std::vector<uint8_t> present = control->state_bytes();
    if (!control->restore_state(state_)) return E_ABORT;
    item->keep_state(state_);
    item->on_item_changed();
    eq->Update();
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
  docDocument* doc = region.document();
  UndoUnits* manager = doc != nullptr ? undo_manager_of(*doc) : nullptr;
  if (manager == nullptr || manager->blocked()) return;
  manager->Add(std::make_shared<control_size_undo::ControlSizeUndoUnit>(*doc, region.undo_identity(), size_before));
}

void record_control_state(eqRegion& region, std::vector<uint8_t> state_before) {
  docDocument* doc = region.document();
  UndoUnits* manager = doc != nullptr ? undo_manager_of(*doc) : nullptr;
  if (manager == nullptr || manager->blocked()) return;
  manager->Add(
      std::make_shared<control_size_undo::ControlStateUndoUnit>(*doc, region.undo_identity(), std::move(state_before)));
}
