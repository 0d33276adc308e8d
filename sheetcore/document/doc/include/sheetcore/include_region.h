// An include as the include command makes it: the region with its file-link attribute (kind
// 21) naming the included worksheet.
#pragma once

#include <string>

#include "sheetcore/region_kinds.h"

class IncludeRegion : public Include {
 public:
  explicit IncludeRegion(std::string target = {}) : link_{21, std::move(target)} {}
  void set_target(std::string target) { link_.target = std::move(target); }
  const std::string& target() const { return link_.target; }
  docRegionAttribute* first_attribute() override { return &link_; }

 private:
  docRegionAttribute link_;
};
