// What a double click on a plot opens: the dialog of the graph's selected part (an axis's
// format, the title, the axis labels) or, with nothing selected, the plot format sheet; and the
// axis format dialog's host over a graph's axis.
#pragma once

#include <string>

#include "graphformat/axis_format_dialog.h"

class grfGraph2D;

enum class GraphPartDialog { format_sheet, axis_format, title, axis_labels };

struct GraphPartDialogChoice {
  GraphPartDialog dialog = GraphPartDialog::format_sheet;
  int code = 0;         // the axis family, or the title's owner code
  bool x_axis = false;  // which axis, for the axis format dialog
};

// Axis first, then title, then axis label, as the graph's selection answers.
GraphPartDialogChoice graph_part_dialog_for(const grfGraph2D& graph);

// One axis of a graph: its format and the limits drawn; new settings go into the graph's
// format, which redraws.
class GraphAxisHost : public AxisFormatHost {
 public:
  GraphAxisHost(grfGraph2D& graph, bool x_axis) : graph_(graph), x_axis_(x_axis) {}
  std::string axis_name() const override;
  axisData axis_data() const override;
  int32_t default_grid_count() const override { return 3; }
  void set_axis_data(const axisData& data) override;

 private:
  grfGraph2D& graph_;
  bool x_axis_;
};
