#include "sheetcore/area_bar.h"


AreaBar::AreaBar() : shadow_(std::make_unique<docDocument>(false, nullptr)) {
  // Hidden regions look for the equations before them through the bar.
  shadow_->setParent(this);
}

AreaBar::~AreaBar() = default;

void AreaBar::insert_into_compute_list(docDocument* doc) {
  if (doc == nullptr || doc->engine() == nullptr) return;
  for (docRegion* r = shadow_->first_region(); r != nullptr; r = docDocument::next_region(r)) {
    if (!r->calculates() || r->engine_handle != -3) continue;
    r->Attach(doc);
    r->insert_into_compute_list(doc);
  }
}

void AreaBar::remove_from_compute_list(docDocument* doc) {
  for (docRegion* r = shadow_->first_region(); r != nullptr; r = docDocument::next_region(r))
    r->remove_from_compute_list(doc);
}

eqRegion* AreaBar::get_last_eq_region() {
  for (docRegion* r = shadow_->last_region(); r != nullptr; r = docDocument::prev_region(r))
    if (eqRegion* eq = r->get_last_eq_region()) return eq;
  return nullptr;
}
