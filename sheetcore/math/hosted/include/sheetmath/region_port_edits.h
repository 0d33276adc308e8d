// Bringing a component's ports in line inside the equation region that shows it.
#pragma once

#include "sheetmath/component_ports.h"
#include "sheetmath/eq_region.h"

class RegionPortEdits : public ComponentPortEdits {
 public:
  explicit RegionPortEdits(eqRegion& region) : region_(region) {}
  void remove_error_wrappers() override { region_.remerr(); }
  tree* current_node() override { return region_.getCurrentNode(); }
  void set_current_node(tree* node) override { region_.setCurrentNode(node); }

 private:
  eqRegion& region_;
};
