// The appearance page: per model (one tab each) its fill, lines and points, read and written
// through views that mean different flags for different plot kinds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot3d/model_properties.h"
#include "plot3d/pages/model_tabs_page.h"

namespace plot3d::pages {

// A model's pending view settings until a page applies them.
struct ModelSink {
  int viewAs = 0;
  bool drawZContours = false, fillZContours = false, drawContours = false, drawContours3D = false,
       drawWireframe = false, fillSurface = false, fillContours = false, drawZContours3D = false,
       fillZContours3D = false;
  static ModelSink of(const PlotModel& m);
  // Writes the pending settings into the model (unchanged values change nothing).
  void apply_to_model(PlotModel& m, ModelOwner* owner) const;
};

// What the appearance page keeps of a model while another tab is shown.
struct AppearanceRecord {
  std::optional<ModelSink> sink;
  int fillSource = 0, lineSource = 0, pointSource = 0;  // 0 colormap, 1 solid colour
  uint32_t fillColour = 0, lineColour = 0, pointColour = 0;
  uint64_t flags = 0;  // the model's display flags the page edits
  float lineWidth = 1, pointSize = 1;
  int pointSymbol = 0;
};

// Which controls of the appearance page are enabled.
struct AppearancePageControls {
  bool fillStyle = true, halfFill = true, smoothShading = true, fillColour = true;
  bool lineStyle = true, lineColour = true, lineWidth = true, hiddenLine = true;
  bool points = true, pointControls = true;
};

class AppearancePage : public ModelTabsPage<AppearanceRecord>, public ControlStates<AppearancePageControls> {
 public:
  using Record = AppearanceRecord;

  AppearancePage(std::vector<PlotModel*> models, PageMemory* memory, ModelOwner* owner = nullptr);

  // Shown values.
  bool smoothShading = false, halfFill = false, points = false, hiddenLine = false;
  float lineWidth = 1, pointSize = 1;
  int symbol = -1;
  int fillStyle = -1;  // 0 filled, 1 filled with contours, 2 none
  int lineStyle = -1;  // 0 lines, 1 contour lines, 2 none
  int lineSourceChoice = -1, pointSourceChoice = -1, fillSourceChoice = -1;
  uint32_t fillColour = 0, lineColour = 0, pointColour = 0;  // low 24 bits

  // The message keys of the line-style and fill-style captions for the tab's plot kind.
  std::pair<const char*, const char*> style_captions() const;

 protected:
  void load() override;
  std::optional<std::string> validate() const override;
  void apply_to_objects() override;
  void update_controls() override;
  void show_record(const Record& r) override;
  void keep_record(Record& r) override;
};

}  // namespace plot3d::pages
