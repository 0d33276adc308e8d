// Small questions the format toolbar and the graph commands ask of an equation's cursor.
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_item.h"
#include "sheetmath/tree_services.h"
#include "sheetmath/tree.h"

const char* eq_region_top_text(eqRegion* region) {
  tree* current = region != nullptr ? region->getCurrentNode() : nullptr;
  return current != nullptr ? current->text : nullptr;
}

int eq_region_font_id(eqRegion* region) {
  tree* current = region != nullptr ? region->getCurrentNode() : nullptr;
  return current != nullptr ? current->font_style : 0;
}

uint32_t operator_of_current_node(eqRegion* region) {
  tree* current = region != nullptr ? region->getCurrentNode() : nullptr;
  return current != nullptr ? current->type & NTYPE_MASK : 0;
}

namespace {

HostedItem* region_item(eqRegion& region) { return GetEqItem(GetGuiNode(region.get_eqn())); }

}  // namespace

bool eqEditing::IsKeyFocused() {
  const HostedItem* item = region_item(self());
  return item != nullptr && item->has_focus();
}

bool eqEditing::IsMouseCaptured() {
  const HostedItem* item = region_item(self());
  return item != nullptr && item->has_capture();
}

void eqEditing::SetItemFocus(bool on) {
  if (HostedItem* item = region_item(self())) item->set_focus(on);
}

void eqEditing::SetItemCapture(bool on) {
  if (HostedItem* item = region_item(self())) item->set_capture(on);
}
