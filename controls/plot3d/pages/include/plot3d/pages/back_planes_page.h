// The back-planes page: the XY, YZ and XZ planes of the axes box, one tab each: fill, border,
// subdivisions and sub-ticks directly, grid lines, ticks, grid colours and weights through each
// plane's shared sink.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "plot3d/pages/back_plane.h"
#include "plot3d/pages/tabbed_page.h"

namespace plot3d::pages {

// What the back-planes page keeps of a plane while another tab is shown: the plane and its grid's
// sink.
struct PlaneRecord {
  BackPlane plane;
  std::shared_ptr<BackPlaneSink> sink;
};

// Which controls of the back planes page are enabled.
struct BackPlanesPageControls {
  bool all = true;  // off on the YZ and XZ tabs while every model is flat
  bool fillColour = true, horizontalGrid = true, verticalGrid = true, horizontalSubdivision = true,
       verticalSubdivision = true;
};

class BackPlanesPage : public TabbedPage<PlaneRecord>, public ControlStates<BackPlanesPageControls> {
 public:
  // The planes in tab order: XY, YZ, XZ; null planes keep their defaults.
  BackPlanesPage(std::array<BackPlane*, 3> planes, PageMemory* memory, bool all_two_dimensional = false)
      : TabbedPage(PageIndex::back_planes, memory, &PageMemory::planeTab, 3),
        planes_(planes),
        allTwoDimensional_(all_two_dimensional) {}

  // Shown values of the tab's plane; weights in pixels.
  BackPlane shown;  // its grid is the sink's
  float gridWeightH = 0.1f, gridWeightV = 0.1f, subdivisionWeightH = 0.5f, subdivisionWeightV = 0.5f;
  uint32_t extraColour = 0;  // kept while the page lives, never written

  // The two axis names of the tab's plane labels.
  std::array<const char*, 2> axis_names() const;

 protected:
  void load() override;
  std::optional<std::string> validate() const override;
  void apply_to_objects() override;
  void update_controls() override;
  void show_record(const PlaneRecord& r) override;
  void keep_record(PlaneRecord& r) override;

 private:
  std::array<BackPlane*, 3> planes_;
  bool allTwoDimensional_;
};

}  // namespace plot3d::pages
