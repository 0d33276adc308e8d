#include "sheetcore/coordinate_space.h"
#include "sheetcore/document.h"

namespace {

// To the nearest multiple of the step, halves away from zero; in 64 bits, so that the ends of
// the range neither negate nor overflow.
int32_t snap(int32_t v, int32_t step) {
  if (step <= 0) return v;
  const int64_t magnitude = v < 0 ? -int64_t{v} : int64_t{v};
  const int64_t snapped = step * ((magnitude + step / 2) / step);
  return saturated_int32(v < 0 ? -snapped : snapped);
}

}  // namespace

void docDocument::snap_point_to_grid(shpPoint& p) const {
  p.x = snap(p.x, grid_x_);
  p.y = snap(p.y, grid_y_);
}

// A region snaps to its worksheet's grid.
void docRegion::snap_to_grid() {
  if (doc_ == nullptr) return;
  shpBox b = getBox();
  doc_->snap_box_to_grid(b);
  setBox(b);
}

int32_t docDocument::snap_box_to_grid(shpBox& b) const {
  shpPoint p = b.AnchorPt();
  snap_point_to_grid(p);
  b.translate(p - b.AnchorPt());
  return b.alignPtY();
}

void docDocument::round_up_to_grid_y(int& v) const {
  v = v <= 0 ? 0 : (v + grid_y_ - 1) / grid_y_ * grid_y_;
}

void docDocument::round_down_to_grid_y(int& v) const { v = v <= 0 ? 0 : v / grid_y_ * grid_y_; }

bool docDocument::is_on_grid(int32_t x, int32_t y) const {
  return x % grid_x_ == 0 && y % grid_y_ == 0;
}
