// The axes page: the X, Y and Z axes of the axes box, one tab each, and the grid lines and ticks
// each axis draws on its two back planes (through the planes' shared sinks).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "plot3d/pages/back_plane.h"
#include "plot3d/pages/tabbed_page.h"

namespace plot3d::pages {

// An axis of the axes box as the pages edit it.
struct PlotAxis {
  uint32_t AxisColor = 0;
  bool Numbered = true, AutoGridAxis = true, AutoScaleAxis = true;
  double MinVal = -1.0, MaxVal = 1.0;
  int16_t AxisLineWeight = 1;  // tenths of a pixel
  bool ShowLabel = false;
  std::string Label;
  int32_t NumGrids = 10;
};

// The axes box: three axes and the three back planes XY, YZ, XZ.
struct AxesBox {
  std::array<PlotAxis, 3> axes;
  BackPlane xy, yz, xz;
};

// What the axes page keeps of an axis while another tab is shown: the axis and the sinks of the
// two planes it draws its grid lines and ticks on.
struct AxisRecord {
  PlotAxis axis;
  std::shared_ptr<BackPlaneSink> first, second;
};

// Which controls of the axes page are enabled.
struct AxesPageControls {
  bool all = true;  // off on the Z tab while every model is flat
  bool label = true, gridCount = true, range = true, grid = true, axisLook = true;
};

class AxesPage : public TabbedPage<AxisRecord>, public ControlStates<AxesPageControls> {
 public:
  enum CheckState { unchecked = 0, checked = 1, indeterminate = 2 };
  static constexpr const char* kRangeMessage = "The maximum must be greater than the minimum.";

  AxesPage(AxesBox* box, PageMemory* memory, bool all_two_dimensional = false, bool no_axes_style = false)
      : TabbedPage(PageIndex::axes, memory, &PageMemory::axisTab, 3),
        box_(box), allTwoDimensional_(all_two_dimensional), noAxes_(no_axes_style) {}

  // Shown values of the tab's axis.
  PlotAxis shown;
  float axisWeight = 0.1f;  // pixels
  int gridIntervals = 9;    // NumGrids - 1
  int gridLines = unchecked, tickMarks = unchecked;
  uint32_t gridColour = 0;
  bool gridColourChanged = false;
  float gridWeight = 0.1f;

  // A click on a three-state box: indeterminate and unchecked become checked, checked unchecked.
  static int clicked(int state) { return state == checked ? unchecked : checked; }
  void set_grid_colour(uint32_t c) {
    gridColour = c;
    gridColourChanged = true;
  }

 protected:
  void load() override;
  std::optional<std::string> validate() const override;
  void apply_to_objects() override;
  void update_controls() override;
  void show_record(const AxisRecord& r) override;
  void keep_record(AxisRecord& r) override;

 private:
  AxesBox* box_;
  bool allTwoDimensional_, noAxes_;
};

}  // namespace plot3d::pages
