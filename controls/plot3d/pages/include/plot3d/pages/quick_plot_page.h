// The QuickPlot data page: per model (one tab each) the ranges of the sampled function's
// variables, the grid intervals along each and the record's three-way choice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot3d/pages/model_tabs_page.h"

namespace plot3d::pages {

// A range field's text: one number, "pi" (any case), or a number followed by "*pi".
bool parse_range_text(const std::string& text, double& value);
// The text a range field shows (15 significant digits).
std::string range_text(double value);

// Which controls of the quick plot page are enabled.
struct QuickPlotPageControls {
  bool all = true;             // everything: off for a model built from data
  bool secondVariable = true;  // off for a function of one variable
  bool oneVariableLabel = false;
};

class QuickPlotPage : public ModelTabsPage<QuickPlotData>, public ControlStates<QuickPlotPageControls> {
 public:
  QuickPlotPage(std::vector<PlotModel*> models, PageMemory* memory);

  // Shown values of the tab's model.
  int flagChoice = 0;
  std::string uFrom = "-5", uTo = "5", vFrom = "-5", vTo = "5";
  int intervalsU = 20, intervalsV = 20;

 protected:
  void load() override;
  std::optional<std::string> validate() const override;
  void apply_to_objects() override;
  void update_controls() override;
  void show_record(const QuickPlotData& r) override;
  void keep_record(QuickPlotData& r) override;
};

}  // namespace plot3d::pages
