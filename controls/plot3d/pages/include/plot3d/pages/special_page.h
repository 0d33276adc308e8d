// The special page: per model (one tab each) the contours of the three directions, the bar
// layout and spacing, the interpolation grid, the line style and the data points' connectivity.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "plot3d/model_properties.h"
#include "plot3d/pages/model_tabs_page.h"

namespace plot3d::pages {

// A model's contours in one direction, flat and on surfaces.
struct SpecialContourBlock {
  bool fill = false, draw = false, automatic = false;
  int count = 0;
  bool fill3D = false, draw3D = false, automatic3D = false;
  int count3D = 0;
  bool numbered = false;
};

// What the special page keeps of a model while another tab is shown.
struct SpecialModelRecord {
  bool present = false;
  int barLayout = 0, interpolatedColumns = 0, interpolatedRows = 0, connectivity = 0, lineStyle = 0, barSpacing = 0;
  std::array<SpecialContourBlock, 3> blocks{};
  // The model's view settings that the Z direction's draw and fill edit.
  int viewAs = 0;
  bool drawWireframe = false;
  bool drawZ = false, fillZ = false, drawZ3D = false, fillZ3D = false;
};

// Which controls of the special page are enabled.
struct SpecialPageControls {
  bool contour = true, numbered = true, count = true, direction = true, bar = true, connectivity = true,
       interpolation = true;
};

class SpecialPage : public ModelTabsPage<SpecialModelRecord>, public ControlStates<SpecialPageControls> {
 public:
  using ContourBlock = SpecialContourBlock;
  using ModelRecord = SpecialModelRecord;

  SpecialPage(std::vector<PlotModel*> models, PageMemory* memory, ModelOwner* owner = nullptr);

  // Shown values.
  int direction = 2;  // 0 X, 1 Y, 2 Z
  bool draw = false, fill = false, automatic = false, numbered = false;
  int count = 1;
  int barLayout = 0, barSpacing = 0, interpolatedColumns = 2, interpolatedRows = 2, lineStyle = 0, connectivity = 0;

  // Shows another contour direction; the shown values stay in the one left.
  bool select_direction(int d, std::string* message = nullptr);

 protected:
  void load() override;
  std::optional<std::string> validate() const override;
  void apply_to_objects() override;
  void update_controls() override;
  void show_record(const ModelRecord& r) override;
  void keep_record(ModelRecord& r) override;

 private:
  bool all_flat() const;
};

}  // namespace plot3d::pages
