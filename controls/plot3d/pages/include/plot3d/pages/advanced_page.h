// The advanced page: the plot's perspective, viewing distance, fog, vertical scale and print
// quality; the spectrum colouring and colormap of every model; and per model (one tab each)
// shininess, transparency and polygon offset.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "plot3d/light.h"

#include "plot3d/model_properties.h"
#include "plot3d/pages/model_tabs_page.h"

namespace plot3d::pages {

// The plot's own settings the pages edit.
struct PlotViewSettings {
  bool perspectiveView = true;
  int32_t viewingDistance = 10;
  bool fog = false;
  int32_t verticalScale = 100;
  bool highQualityPrinting = false;
  bool defaultHighQualityPrinting = false;  // for new plots
  bool constrainedView = false;
  // The view and the scene's box and border (angles in degrees; the radius is the zoom).
  double rotation = 0, tilt = 35, twist = -10;
  double radius = 1;
  bool showBorder = false;
  uint32_t borderColor = 0xFF000000u;
  int32_t axesStyle = 0;  // 0 perimeter, 1 corner, 2 none
  bool showBox = true;
  uint32_t boxColor = 0xFF000000u;
  bool lighting = false;
  uint32_t ambientLight = 0x333333u;
  std::array<std::optional<Light>, 8> lights{};
  std::string graphTitle;
  int32_t graphTitlePosition = 0;  // 0 above, 1 below, 2 hidden
  bool modified = false;           // set by a change the pages make
};

struct AdvancedModelRecord {
  int32_t shininess = 4;
  int32_t transparency = 100;  // percent
  float polygonOffset = 1.0f;
};

// Which controls of the advanced page are enabled.
struct AdvancedPageControls {
  bool spectrum = true, perspective = true, viewingDistance = true, verticalScale = true, shininess = true;
};

class AdvancedPage : public ModelTabsPage<AdvancedModelRecord>, public ControlStates<AdvancedPageControls> {
 public:
  using ModelRecord = AdvancedModelRecord;

  AdvancedPage(std::vector<PlotModel*> models, PlotViewSettings* plot, PageMemory* memory, ModelOwner* owner = nullptr,
               const ColormapTable* colormaps = nullptr);

  // Shown values of the whole page.
  bool spectrum[3] = {false, false, false};
  int colormapSelection = -1;
  int32_t viewingDistance = 0;
  int32_t verticalScale = 100;
  bool perspective = false, highQualityPrinting = false, makeDefault = false, fog = false;
  // Shown values of the tab's model.
  int32_t shininess = 4;
  int32_t transparency = 100;
  float polygonOffset = 1.0f;

  // The colormap choices: the two built-in scales, then the loaded colormaps.
  const std::vector<std::string>& colormap_entries() const { return entries_; }
  // The entry a name selects: the first entry after the first that begins with it (case
  // ignored), else the first entry when it does; -1 when none does.
  int find_colormap_entry(const std::string& name) const;

  // Transparency percent of an alpha byte and back.
  static int32_t transparency_of(uint32_t colour);
  static uint32_t alpha_of_transparency(int32_t percent);

 protected:
  void load() override;
  std::optional<std::string> validate() const override;
  void apply_to_objects() override;
  void update_controls() override;
  void show_record(const ModelRecord& r) override;
  void keep_record(ModelRecord& r) override;

 private:
  PlotViewSettings* plot_;
  const ColormapTable* colormaps_;
  std::vector<std::string> entries_;
};

}  // namespace plot3d::pages
