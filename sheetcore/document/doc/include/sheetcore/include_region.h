// An include as the include command makes it: the region with the link attribute naming the
// included worksheet in front of its attributes.
#pragma once

#include <string>

#include "sheetcore/include_loading.h"
#include "sheetcore/region_kinds.h"

class IncludeRegion : public Include {
 public:
  explicit IncludeRegion(const std::string& target = {}) { set_target(target); }
  void set_target(const std::string& target) { set_include_link(*this, target); }
  std::string target() const {
    const docRegionAttribute* link = RegionAttribute(0);
    return link != nullptr ? link->command() : "";
  }
};
