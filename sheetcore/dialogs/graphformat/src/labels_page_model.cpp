#include "graphformat/labels_page_model.h"

#include <algorithm>
#include <cctype>

#include "graphs/graph_defaults.h"

std::string graph_text(const std::string& text) { return text.substr(0, kGraphTextLimit); }

void LabelsPageModel::load() {
  const d2_graph_format& scratch = graph_format_scratch();
  polar_ = scratch.is_polar();
  show_title = (scratch.title_flags & 1) != 0 ? 1 : 0;
  position = (scratch.title_flags & 2) == 0 ? 1 : 0;
  title = scratch.title;
  if (title == "NO-TITLE") title.clear();
  if (title.empty()) show_title = 0;
  show_x_label = scratch.x_axis.show_label != 0 ? 1 : 0;
  show_y_label = scratch.y_axis.show_label != 0 ? 1 : 0;
  x_label = scratch.x_axis.label;
  y_label = scratch.y_axis.label;
}

int32_t LabelsPageModel::title_flags() const {
  return (show_title != 0 ? 1 : 0) | (position == 0 ? 2 : 4);
}

void LabelsPageModel::store() const {
  d2_graph_format& scratch = graph_format_scratch();
  const bool blank = std::all_of(title.begin(), title.end(),
                                 [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
  scratch.title_flags = title_flags();
  scratch.set_title(blank ? "" : graph_text(title).c_str());
  if (polar_) return;
  scratch.x_axis.show_label = show_x_label;
  scratch.x_axis.set_label(graph_text(x_label).c_str());
  scratch.y_axis.show_label = show_y_label;
  scratch.y_axis.set_label(graph_text(y_label).c_str());
}
