#include "graphformat/graph_text_dialogs.h"

#include "graphformat/graph_format_host.h"
#include "graphformat/labels_page_model.h"
#include "graphs/graph_defaults.h"
#include "platform/message_texts.h"

namespace graph_text_dialogs {

void apply_scratch(GraphFormatHost& host) { host.apply_graph_format(graph_format_scratch(), {}); }

}  // namespace graph_text_dialogs

GraphTitleDialogModel::GraphTitleDialogModel(GraphFormatHost& host, int kind_code)
    : host_(host), polar_(kind_code == 2) {
  kept_changed_ = host.document_changed();
  load_scratch_from_graph(host.graph_format(), &host.graph_defaults(), polar_ ? 1 : 0);
  const d2_graph_format& scratch = graph_format_scratch();
  title_ = kept_title_ = scratch.title;
  flags_ = kept_flags_ = scratch.title_flags;
}

std::string GraphTitleDialogModel::window_title() const {
  return Msg(polar_ ? "PolarTitleDlgTitle" : "XYTitleDlgTitle");
}

void GraphTitleDialogModel::set_title(const std::string& text) { title_ = graph_text(text); }

void GraphTitleDialogModel::choose_above() { flags_ = (flags_ | 2) & ~4; }

void GraphTitleDialogModel::choose_below() { flags_ = (flags_ | 4) & ~2; }

void GraphTitleDialogModel::toggle_shown() { flags_ ^= 1; }

void GraphTitleDialogModel::apply(const std::string& title, int32_t flags) {
  set_scratch_title(title.c_str(), flags);
  graph_text_dialogs::apply_scratch(host_);
}

void GraphTitleDialogModel::clear_title() {
  title_.clear();
  apply(title_, flags_);
}

void GraphTitleDialogModel::ok() { apply(title_, flags_); }

void GraphTitleDialogModel::cancel() {
  apply(kept_title_, kept_flags_);
  host_.set_document_changed(kept_changed_);
}

AxisLabelDialogModel::AxisLabelDialogModel(GraphFormatHost& host) : host_(host) {
  kept_changed_ = host.document_changed();
  load_scratch_from_graph(host.graph_format(), &host.graph_defaults(), 0);
  const d2_graph_format& scratch = graph_format_scratch();
  x_ = kept_x_ = {scratch.x_axis.label, scratch.x_axis.show_label != 0 ? 1 : 0};
  y_ = kept_y_ = {scratch.y_axis.label, scratch.y_axis.show_label != 0 ? 1 : 0};
}

void AxisLabelDialogModel::set_x_text(const std::string& text) { x_.text = graph_text(text); }

void AxisLabelDialogModel::set_y_text(const std::string& text) { y_.text = graph_text(text); }

void AxisLabelDialogModel::apply(const Label& x, const Label& y) {
  set_scratch_x_axis_label(x.text.c_str(), x.shown);
  set_scratch_y_axis_label(y.text.c_str(), y.shown);
  graph_text_dialogs::apply_scratch(host_);
}

void AxisLabelDialogModel::clear_x() {
  x_.text.clear();
  set_scratch_x_axis_label("", x_.shown);
  graph_text_dialogs::apply_scratch(host_);
}

void AxisLabelDialogModel::clear_y() {
  y_.text.clear();
  set_scratch_y_axis_label("", y_.shown);
  graph_text_dialogs::apply_scratch(host_);
}

void AxisLabelDialogModel::ok() { apply(x_, y_); }

void AxisLabelDialogModel::cancel() {
  apply(kept_x_, kept_y_);
  host_.set_document_changed(kept_changed_);
}
