#include "plot3d/pages/back_planes_page.h"

#include <cmath>

namespace plot3d::pages {

namespace back_planes_detail {

int16_t tenths(float pixels) { return static_cast<int16_t>(std::lround(pixels * 10.0f)); }
float pixels(int16_t tenths) { return static_cast<float>(tenths * 0.1); }
bool weight_ok(float w) { return w >= 0.1f && w <= 10.0f; }

}  // namespace back_planes_detail

std::array<const char*, 2> BackPlanesPage::axis_names() const {
  static constexpr std::array<std::array<const char*, 2>, 3> kNames = {{{"X", "Y"}, {"Y", "Z"}, {"Z", "X"}}};
  return kNames[static_cast<size_t>(tab_)];
}

void BackPlanesPage::load() {
  for (size_t i = 0; i < 3; ++i) {
    if (!planes_[i]) continue;
    records_[i].plane = *planes_[i];
    records_[i].sink = planes_[i]->prop_sink();
  }
  show_remembered_tab();
}

void BackPlanesPage::show_record(const PlaneRecord& r) {
  using back_planes_detail::pixels;
  shown = r.plane;
  if (r.sink) shown.grid = r.sink->values;
  gridWeightH = pixels(shown.grid.HorizontalGridLineWeight);
  gridWeightV = pixels(shown.grid.VerticalGridLineWeight);
  subdivisionWeightH = pixels(shown.HorizontalSubdivisionWeight);
  subdivisionWeightV = pixels(shown.VerticalSubdivisionWeight);
}

void BackPlanesPage::keep_record(PlaneRecord& r) {
  using back_planes_detail::tenths;
  shown.grid.HorizontalGridLineWeight = tenths(gridWeightH);
  shown.grid.VerticalGridLineWeight = tenths(gridWeightV);
  shown.HorizontalSubdivisionWeight = tenths(subdivisionWeightH);
  shown.VerticalSubdivisionWeight = tenths(subdivisionWeightV);
  const BackPlaneGrid grid = shown.grid;
  r.plane = shown;
  if (r.sink) r.sink->values = grid;
}

std::optional<std::string> BackPlanesPage::validate() const {
  using back_planes_detail::weight_ok;
  for (float w : {gridWeightH, gridWeightV, subdivisionWeightH, subdivisionWeightV}) {
    if (!weight_ok(w)) return std::string("The line weight must be between 0.1 and 10.");
  }
  return std::nullopt;
}

void BackPlanesPage::apply_to_objects() {
  keep_shown();
  for (size_t i = 0; i < 3; ++i) {
    BackPlane* p = planes_[i];
    if (!p) continue;
    const BackPlane& r = records_[i].plane;
    p->Fill = r.Fill;
    p->Border = r.Border;
    p->ShowHorizontalSubTickMarks = r.ShowHorizontalSubTickMarks;
    p->ShowVerticalSubTickMarks = r.ShowVerticalSubTickMarks;
    p->ShowHorizontalSubdivisions = r.ShowHorizontalSubdivisions;
    p->ShowVerticalSubdivisions = r.ShowVerticalSubdivisions;
    p->FillColor = r.FillColor;
    p->HorizontalSubdivisionColor = r.HorizontalSubdivisionColor;
    p->VerticalSubdivisionColor = r.VerticalSubdivisionColor;
    p->HorizontalSubdivisionWeight = r.HorizontalSubdivisionWeight;
    p->VerticalSubdivisionWeight = r.VerticalSubdivisionWeight;
  }
  for (const PlaneRecord& r : records_) {
    if (r.sink) r.sink->apply_to_plane();
  }
}

void BackPlanesPage::update_controls() {
  Enabled e;
  if (allTwoDimensional_ && (tab_ == 1 || tab_ == 2)) {
    e = Enabled{false, false, false, false, false, false};
  } else {
    e.fillColour = shown.Fill;
    e.horizontalGrid = shown.grid.ShowHorizontalGridLines;
    e.verticalGrid = shown.grid.ShowVerticalGridLines;
    e.horizontalSubdivision = shown.ShowHorizontalSubdivisions;
    e.verticalSubdivision = shown.ShowVerticalSubdivisions;
  }
  enabled_ = e;
}

}  // namespace plot3d::pages
