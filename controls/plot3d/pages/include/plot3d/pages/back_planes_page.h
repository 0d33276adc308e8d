// The back-planes page: the XY, YZ and XZ planes of the axes box, one tab each: fill, border,
// subdivisions and sub-ticks directly, grid lines, ticks, grid colours and weights through each
// plane's shared sink.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "plot3d/pages/back_plane.h"
#include "plot3d/pages/page_base.h"

namespace plot3d::pages {

class BackPlanesPage : public PlotPage {
 public:
  // The planes in tab order: XY, YZ, XZ; null planes keep their defaults.
  BackPlanesPage(std::array<BackPlane*, 3> planes, PageMemory* memory, bool all_two_dimensional = false)
      : PlotPage(PageIndex::back_planes, memory), planes_(planes), allTwoDimensional_(all_two_dimensional) {}

  // Shown values of the tab's plane; weights in pixels.
  BackPlane shown;  // its grid is the sink's
  float gridWeightH = 0.1f, gridWeightV = 0.1f, subdivisionWeightH = 0.5f, subdivisionWeightV = 0.5f;
  uint32_t extraColour = 0;  // kept while the page lives, never written

  int shown_tab() const { return tab_; }
  // The two axis names of the tab's plane labels.
  std::array<const char*, 2> axis_names() const;
  bool select_tab(int tab, std::string* message = nullptr);

  struct Enabled {
    bool all = true;  // off on the YZ and XZ tabs while every model is flat
    bool fillColour = true, horizontalGrid = true, verticalGrid = true, horizontalSubdivision = true,
         verticalSubdivision = true;
  };
  const Enabled& enabled() const { return enabled_; }

 protected:
  void load() override;
  std::optional<std::string> validate() const override;
  void apply_to_objects() override;
  void update_controls() override;

 private:
  struct Record {
    BackPlane plane;
    std::shared_ptr<BackPlaneSink> sink;
  };
  void show(int tab);
  void store();
  std::array<BackPlane*, 3> planes_;
  bool allTwoDimensional_;
  std::array<Record, 3> records_{};
  int tab_ = 0;
  Enabled enabled_;
};

}  // namespace plot3d::pages
