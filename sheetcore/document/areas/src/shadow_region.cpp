#include "sheetcore/shadow_region.h"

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
