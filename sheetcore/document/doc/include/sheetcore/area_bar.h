// The bar a collapsed area shows: it keeps the area's regions in a document of their own and
// carries the area's lock state while the area is folded away.
#pragma once

#include <memory>

#include "sheetcore/collapsed_area.h"
#include "sheetcore/document.h"
#include "sheetcore/lock_box_list.h"
#include "sheetcore/region_kinds.h"

class AreaBar : public CollapseBar {
 public:
  AreaBar();
  ~AreaBar() override;
  docDocument* shadow() const { return shadow_.get(); }
  // The hidden regions calculate at the bar's place: those not yet known to the engine (read
  // from a file) join it, and all leave it with the bar.
  void insert_into_compute_list(docDocument* doc) override;
  void remove_from_compute_list(docDocument* doc) override;
  eqRegion* get_last_eq_region() override;
  CollapsedAreaState& state() { return state_; }
  const CollapsedAreaState& state() const { return state_; }

 private:
  std::unique_ptr<docDocument> shadow_;
  CollapsedAreaState state_;
};

// How a collapse bar's nested document is written and read: by default as the embedded
// document object with its full body.
using NestedDocumentWriter = void (*)(tsArchive&, const docDocument&);
using NestedDocumentReader = void (*)(tsArchive&, docDocument&);
void set_nested_document_transfer(NestedDocumentWriter writer, NestedDocumentReader reader);
void reset_nested_document_transfer();

// The bar of a collapsed area's entry; null for an area between its markers.
inline AreaBar* area_bar_of(const LockBox& box) {
  return box.bar != nullptr ? dynamic_cast<AreaBar*>(box.bar) : nullptr;
}
