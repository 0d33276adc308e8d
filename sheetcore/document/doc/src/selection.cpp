#include "sheetcore/selection.h"

#include <algorithm>

#include "draw/graphics_context.h"
#include "sheetcore/region.h"

shpRect selection_type::band() const {
  return {std::min(anchor_.x, current_.x), std::min(anchor_.y, current_.y), std::max(anchor_.x, current_.x),
          std::max(anchor_.y, current_.y)};
}

bool selection_type::contains(const docRegion* region) const {
  return std::any_of(boxes_.begin(), boxes_.end(), [&](const SelectionBox& b) { return b.region == region; });
}

void selection_type::translate(shpPoint by) {
  anchor_ += by;
  current_ += by;
  for (SelectionBox& b : boxes_) b.box.translate(by);
}

void selection_type::draw_outlines(dspGraphicsContext* gc) const {
  if (gc == nullptr) return;
  for (const SelectionBox& b : boxes_)
    if (b.region != nullptr && !b.region->slave_region()) gc->xor_draw_rect(b.region->getBox());
}

void selection_type::collect_region_kinds(std::set<int>& kinds) const {
  for (const SelectionBox& b : boxes_)
    if (b.region != nullptr) kinds.insert(b.region->region_type());
}
