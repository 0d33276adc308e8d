#include "sheetcore/shadow_region.h"

#include <ostream>

#include "sheetcore/deep_iter.h"

docShadowList* RegionWithComputableShadow::create_shadow_list() {
  delete_shadow_list();
  shadow_ = new docShadowList();
  shadow_->setParent(this);
  return shadow_;
}

void RegionWithComputableShadow::delete_shadow_list() {
  docDisplayableObjectList* list = shadow_;
  shadow_ = nullptr;
  delete list;
}

namespace {

docRegion* region_of(docDisplayableObject* object) { return dynamic_cast<docRegion*>(object); }

}  // namespace

void RegionWithComputableShadow::insert_into_compute_list(docDocument* doc) {
  if (shadow_ == nullptr) return;
  for (docDisplayableObject* o = shadow_->getFirstKid(); o != nullptr; o = o->getNextSib()) {
    if (docRegion* r = region_of(o)) {
      // Shadow regions calculate with the document's engine.
      r->Attach(doc);
      r->insert_into_compute_list(doc);
    }
    if (o == shadow_->getLastKid()) break;
  }
}

void RegionWithComputableShadow::remove_from_compute_list(docDocument* doc) {
  if (shadow_ == nullptr) return;
  for (docDisplayableObject* o = shadow_->getFirstKid(); o != nullptr; o = o->getNextSib()) {
    if (docRegion* r = region_of(o)) r->remove_from_compute_list(doc);
    if (o == shadow_->getLastKid()) break;
  }
}

eqRegion* RegionWithComputableShadow::get_last_eq_region() {
  if (shadow_ == nullptr) return nullptr;
  for (docDisplayableObject* o = shadow_->getLastKid(); o != nullptr; o = o->getPrevSib()) {
    if (docRegion* r = region_of(o))
      if (eqRegion* eq = r->get_last_eq_region()) return eq;
    if (o == shadow_->getFirstKid()) break;
  }
  return nullptr;
}

void RegionWithComputableShadow::printf(std::ostream& out) {
  if (shadow_ == nullptr) return;
  docDeepIter walk(shadow_);
  while (docRegion* r = walk.next_region()) out << r->getType() << "\n";
}
