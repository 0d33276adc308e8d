#include "graphformat/graph_part_dialogs.h"

#include "graphs/d2_graph_format.h"
#include "platform/message_texts.h"
#include "sheetgraph/graph2d.h"

GraphPartDialogChoice graph_part_dialog_for(const grfGraph2D& graph) {
  GraphPartDialogChoice choice;
  if (const int family = graph.selected_axis_family(); family != 0) {
    choice.dialog = GraphPartDialog::axis_format;
    choice.code = family;
    choice.x_axis = graph.selected_part() == GraphPart::x_axis;
  } else if (const int owner = graph.selected_title_owner(); owner != 0) {
    choice.dialog = GraphPartDialog::title;
    choice.code = owner;
  } else if (graph.selected_label_owner() != 0) {
    choice.dialog = GraphPartDialog::axis_labels;
    choice.code = graph.selected_label_owner();
  }
  return choice;
}

std::string GraphAxisHost::axis_name() const { return Msg(x_axis_ ? "XAxis" : "YAxis"); }

axisData GraphAxisHost::axis_data() const {
  axisData data;
  data.format = x_axis_ ? graph_.x_axis() : graph_.y_axis();
  const DataWindow& w = graph_.data_window();
  data.range.lower = x_axis_ ? w.x_lower : w.y_lower;
  data.range.upper = x_axis_ ? w.x_upper : w.y_upper;
  data.axis_kind = graph_.is_polar() ? (x_axis_ ? 7 : 8) : (x_axis_ ? 1 : 2);
  return data;
}

void GraphAxisHost::set_axis_data(const axisData& data) {
  d2_graph_format changed;
  copy_2d_graph_format(&changed, &graph_.format());
  (x_axis_ ? changed.x_axis : changed.y_axis) = data.format;
  graph_.apply_format(changed);
}
