// The graph component's insertion wizard without windows: page 1 chooses a category of plots
// and whether the graph is linked, page 2 a plot type and the counts of columns that the
// placeholder inputs get. Finishing chooses the 2-D or the 3-D component.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "graphlink/plot_types.h"
#include "platform/guid.h"

namespace graphlink {

class GraphWizardModel {
 public:
  // How one count field shows: hidden fields keep 0, fixed ones 1.
  struct CountField {
    bool shown = false;
    bool enabled = false;
    int32_t value = 0;
    int32_t largest = 0;  // the spin button's range is 1 to this
    std::string text;     // what the edit box holds
  };
  enum Count { A = 0, B = 1, C = 2 };

  // Page 1.
  int32_t category() const { return category_; }
  void select_category(int32_t category);
  bool link_flag = false;

  // Page 2: the chosen category's entries; selecting one makes the count fields follow it.
  int32_t entry_count() const;
  std::string entry_name(int32_t index) const;
  void select_entry(int32_t index);
  int32_t selected_entry() const { return entry_; }
  const CountField& count(Count which) const { return counts_[which]; }
  void set_count_text(Count which, std::string text);

  // Finish: every count must be a whole number from 0 to 1000; false keeps page 2 open with
  // `error` set.
  bool finish(std::string& error);
  int32_t plot_type() const { return plot_type_; }
  int32_t count_value(Count which) const { return counts_[which].value; }
  // The component to make: 2-D for plot types below 40, 3-D from 40.
  CLSID component_class() const;
  bool two_d() const { return plot_type_ < 40; }

 private:
  int32_t category_ = 0;
  int32_t entry_ = 0;
  int32_t plot_type_ = 0;
  std::array<CountField, 3> counts_{};
};

// The text shown while the graphing program starts after the wizard.
inline constexpr const char* kGraphWizardWaitText = "Connecting to Vexo...";

// Without the graphing program the wizard makes the statistics graph instead, set up on this one
// page: its axis and plot types, the number of inputs (1 to 4; outside counts as 1) and whether
// the last input is a conditioning input.
struct StatisticsGraphWizardPage {
  std::string axis = "Linear";
  std::string plot = "Line with Scatter";
  int32_t inputs = 1;
  bool conditioning = false;
};
inline constexpr const char* kStatisticsGraphWaitText = "Connecting to R...";

// The wizard's windows, offered by the program's windows as a service (lwfc/service_table.h)
// that the wizard finds among those its container lends it; without them the wizard is
// cancelled.
struct GraphWizardWindows {
  static constexpr IID iid = ts::make_guid("0B7E4D92-5A13-4C68-9E2F-71D3A8C05B46");
  // Shows the wizard's pages over the model; true when the user finished it.
  std::function<bool(GraphWizardModel& model)> wizard;
  // Shows the statistics graph's page; true when the user finished it.
  std::function<bool(StatisticsGraphWizardPage& page)> statistics_wizard;
};

}  // namespace graphlink
