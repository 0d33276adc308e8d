// The general page: the view angles and zoom, the axes style, box and border with their
// colours, constrained view scaling, and per model (one tab each) the kind of plot.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot3d/pages/advanced_page.h"

namespace plot3d::pages {

// Which controls of the general page are enabled.
struct GeneralPageControls {
  bool scene = true;         // rotation, tilt, twist, zoom, box and box colour
  bool axesStyle = true;     // and constrained view
  bool borderColour = true;
  bool boxColour = true;
};

class GeneralPage : public PlotPage, public ControlStates<GeneralPageControls> {
 public:
  GeneralPage(std::vector<PlotModel*> models, PlotViewSettings* plot, PageMemory* memory, ModelOwner* owner = nullptr);

  int32_t axesStyle = 0;
  bool showBorder = false, showBox = false, constrainedView = false;
  float rotation = 0, tilt = 35, twist = 10, zoom = 1;
  int displayAs = -1;  // kind 0..5 of the shown tab, -1 none
  uint32_t boxColour = 0xFF808080u, borderColour = 0xFF808080u;

  int tab_count() const { return static_cast<int>(pending_.size()); }
  int shown_tab() const { return tab_; }
  // The kind a tab holds until the page applies.
  int pending_kind(int tab) const { return pending_[static_cast<size_t>(tab)]; }
  // Keeps the shown kind in the left tab and shows the new tab's; refused while a value is out
  // of range.
  bool select_tab(int tab, std::string* message = nullptr);

 protected:
  void load() override;
  std::optional<std::string> validate() const override;
  void apply_to_objects() override;
  void update_controls() override;

 private:
  static int stored_kind(int kind) { return kind >= 1 && kind <= 5 ? kind : 0; }
  std::vector<PlotModel*> models_;
  PlotViewSettings* plot_;
  ModelOwner* owner_;
  std::vector<int> pending_;
  int tab_ = 0;
};

}  // namespace plot3d::pages
