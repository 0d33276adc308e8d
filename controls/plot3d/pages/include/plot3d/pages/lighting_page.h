// The lighting page: lighting on or off, the ambient light, eight lights (one tab each) and six
// presets for the ambient light and lights 1 to 3, kept in step with the settings shown.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "plot3d/pages/advanced_page.h"
#include "plot3d/pages/colour_picker.h"

namespace plot3d::pages {

// Which controls of the lighting page are enabled.
struct LightingPageControls {
  bool lightingControls = true;  // ambient, presets, on/off, tabs
  bool lightControls = true;     // colours, direction flag and position of the tab's light
};

class LightingPage : public PlotPage, public ControlStates<LightingPageControls> {
 public:
  struct LightRecord {
    Colour diffuse = 0, specular = 0;
    bool enabled = false;
    float x = 0, y = 0, z = 0;
    bool positional = false;
    // Colours compare by their low 24 bits.
    bool same_as(const LightRecord& o) const;
  };
  struct Preset {
    Colour ambient;
    std::array<LightRecord, 3> lights;
  };
  static const std::array<Preset, 6>& presets();

  LightingPage(PlotViewSettings* plot, PageMemory* memory) : PlotPage(PageIndex::lighting, memory), plot_(plot) {}

  bool lighting = false;
  Colour ambient = 0;
  LightRecord shown;  // the tab's light

  int shown_tab() const { return tab_; }
  const LightRecord& record(int light) const { return records_[static_cast<size_t>(light)]; }
  bool select_tab(int tab);
  // Loads preset 0..5 into the ambient light and lights 1 to 3; other values do nothing.
  void choose_preset(int preset);
  // The preset the shown settings equal; none while lights 4 to 8 are on or none matches.
  int preset_selection() const { return preset_; }
  // A float edit's text; false (the value kept) when it is not one number.
  bool set_position_text(int axis, const std::string& text);

 protected:
  void load() override;
  void apply_to_objects() override;
  void update_controls() override;
  void after_command() override { match_preset(); }

 private:
  void match_preset();
  void keep_shown();
  PlotViewSettings* plot_;
  std::array<LightRecord, 8> records_{};
  int tab_ = 0;
  int preset_ = -1;
};

}  // namespace plot3d::pages
