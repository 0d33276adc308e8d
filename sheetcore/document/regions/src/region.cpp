#include "sheetcore/region.h"

#include "platform/com_object.h"
#include "sheetcore/region_obj.h"

void region_module_lock() { ts::module_object_created(); }
void region_module_unlock() { ts::module_object_destroyed(); }
int32_t sheetcore_live_objects() { return ts::detail::this_module.objects.load(); }

int docRegion::enter(int x, int y, int) {
  entered_ = true;
  entered_at_ = {x, y};
  return 1;
}

void docRegion::invalidate_window_rect(int erase) {
  docDisplayableObject* root = getParent();
  if (root == nullptr) return;
  // The window rectangle: the box and the margin around it, where the current region's frame
  // and the band it is dragged by are drawn.
  const shpBox b = getBox();
  invalidate_rect(shpRect(-margin, -margin, b.width() + margin + 1, b.height() + margin + 1), erase);
}

namespace {

bool is_slave(docDisplayableObject* node) {
  auto* r = dynamic_cast<docRegion*>(node);
  return r != nullptr && r->slave_region();
}

}  // namespace

docDisplayableObject* docNSiter::next() {
  docDisplayableObject* c = docDOiter::next();
  while (current_ != nullptr && is_slave(current_)) current_ = current_->getNextSib();
  return c;
}

docDisplayableObject* docNSiter::previous() {
  docDisplayableObject* c = docDOiter::previous();
  while (current_ != nullptr && is_slave(current_)) current_ = current_->getPrevSib();
  return c;
}
