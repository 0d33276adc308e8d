#include "plot3d/pages/axes_page.h"

#include <cmath>

namespace plot3d::pages {

namespace axes_page_detail {

bool axes_weight_ok(float w) { return w >= 0.1f && w <= 10.0f; }
int16_t axes_tenths(float pixels) { return static_cast<int16_t>(std::lround(pixels * 10.0f)); }

}  // namespace axes_page_detail

void AxesPage::load() {
  if (box_) {
    BackPlane* planes[3][2] = {{&box_->xy, &box_->xz}, {&box_->yz, &box_->xy}, {&box_->xz, &box_->yz}};
    for (size_t k = 0; k < 3; ++k) {
      AxisRecord& r = records_[k];
      r.axis = box_->axes[k];
      if (r.axis.NumGrids < 2) r.axis.NumGrids = 2;
      if (!r.first) r.first = planes[k][0]->prop_sink();
      if (!r.second) r.second = planes[k][1]->prop_sink();
    }
  }
  show_remembered_tab();
}

void AxesPage::show_record(const AxisRecord& r) {
  shown = r.axis;
  axisWeight = static_cast<float>(r.axis.AxisLineWeight * 0.1);
  gridIntervals = r.axis.NumGrids - 1;
  if (r.first && r.second) {
    const BackPlaneGrid& a = r.first->values;
    const BackPlaneGrid& b = r.second->values;
    gridLines = a.ShowHorizontalGridLines == b.ShowVerticalGridLines ? (a.ShowHorizontalGridLines ? checked : unchecked)
                                                                       : indeterminate;
    tickMarks = a.ShowHorizontalTickMarks == b.ShowVerticalTickMarks ? (a.ShowHorizontalTickMarks ? checked : unchecked)
                                                                       : indeterminate;
    if (a.HorizontalGridColor == b.VerticalGridColor) gridColour = a.HorizontalGridColor;
    if (a.HorizontalGridLineWeight == b.VerticalGridLineWeight) {
      gridWeight = static_cast<float>(a.HorizontalGridLineWeight * 0.1);
    }
  }
  gridColourChanged = false;
}

void AxesPage::keep_record(AxisRecord& r) {
  using axes_page_detail::axes_tenths;
  r.axis = shown;
  r.axis.AxisLineWeight = axes_tenths(axisWeight);
  r.axis.NumGrids = gridIntervals + 1;
  if (!r.first || !r.second) return;
  BackPlaneGrid& a = r.first->values;
  BackPlaneGrid& b = r.second->values;
  if (gridLines != indeterminate) a.ShowHorizontalGridLines = b.ShowVerticalGridLines = gridLines == checked;
  if (tickMarks != indeterminate) a.ShowHorizontalTickMarks = b.ShowVerticalTickMarks = tickMarks == checked;
  if (gridWeight != 0) a.HorizontalGridLineWeight = b.VerticalGridLineWeight = axes_tenths(gridWeight);
  if (gridColourChanged) {
    a.HorizontalGridColor = b.VerticalGridColor = gridColour;
    gridColourChanged = false;
  }
}

std::optional<std::string> AxesPage::validate() const {
  using axes_page_detail::axes_weight_ok;
  if (gridIntervals < 1 || gridIntervals > 99) return std::string("The number of grids must be between 1 and 99.");
  if (!axes_weight_ok(gridWeight) || !axes_weight_ok(axisWeight)) {
    return std::string("The line weight must be between 0.1 and 10.");
  }
  if (!(shown.MaxVal > shown.MinVal)) return std::string(kRangeMessage);
  return std::nullopt;
}

void AxesPage::apply_to_objects() {
  keep_shown();
  if (!box_) return;
  for (size_t k = 0; k < 3; ++k) box_->axes[k] = records_[k].axis;
  for (const AxisRecord& r : records_) {
    if (r.first) r.first->apply_to_plane();
    if (r.second) r.second->apply_to_plane();
  }
}

void AxesPage::update_controls() {
  Enabled e;
  if (allTwoDimensional_ && tab_ == 2) {
    e = Enabled{false, false, false, false, false, false};
  } else {
    e.label = shown.ShowLabel;
    e.gridCount = !shown.AutoGridAxis;
    e.range = !shown.AutoScaleAxis;
    e.grid = gridLines != unchecked;
    e.axisLook = !noAxes_;
  }
  enabled_ = e;
}

}  // namespace plot3d::pages
