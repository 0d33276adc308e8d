#include "graphformat/plot_format_sheet.h"

#include "graphformat/graph_format_host.h"
#include "graphs/graph_defaults.h"
#include "page_check.h"
#include "platform/message_texts.h"

PlotFormatSheet::PlotFormatSheet(GraphFormatHost& host, bool polar, bool default_sheet)
    : axes(polar), host_(host), polar_(polar), default_sheet_(default_sheet) {
  const int32_t kind = polar ? 1 : 0;
  if (default_sheet) {
    load_scratch_from_default(&host.graph_defaults(), kind);
    graph_format_scratch().kind = kind;
  } else {
    load_scratch_from_graph(host.graph_format(), &host.graph_defaults(), kind);
    labels.emplace();
  }
  set_format_mode();
  refresh_pages();
}

std::string PlotFormatSheet::caption() const {
  if (default_sheet_) return Msg(polar_ ? "GlobalPolarTitle" : "GlobalGraphTitle");
  return Msg(polar_ ? "LocalPolarTitle" : "LocalGraphTitle");
}

void PlotFormatSheet::set_format_mode() {
  mode_ = default_sheet_ ? "DEFAULTFORMAT" : also_default_ ? "BOTHFORMAT" : "LOCALFORMAT";
}

void PlotFormatSheet::set_also_default(bool on) {
  also_default_ = on && !default_sheet_;
  set_format_mode();
  mark_modified();
}

void PlotFormatSheet::mark_modified() {
  if (!default_sheet_) modified_ = true;
}

void PlotFormatSheet::refresh_pages() {
  axes.load();
  traces.load();
  if (labels) labels->load();
}

void PlotFormatSheet::reset_to_defaults() {
  d2_graph_format& scratch = graph_format_scratch();
  const std::string x_label = scratch.x_axis.label;
  const std::string y_label = scratch.y_axis.label;
  const std::string title = scratch.title;
  load_scratch_from_default(&host_.graph_defaults(), polar_ ? 1 : 0);
  if (!x_label.empty()) scratch.x_axis.set_label(x_label.c_str());
  if (!y_label.empty()) scratch.y_axis.set_label(y_label.c_str());
  if (!title.empty()) scratch.set_title(title.c_str());
  refresh_pages();
  mark_modified();
}

bool PlotFormatSheet::apply(std::string* message) {
  // Every page is checked before any stores, so that a refusal changes nothing.
  for (const std::string& problem : {axes.validate(), traces.validate()})
    if (!page_check_passes(problem, message)) return false;
  set_format_mode();
  if (labels) labels->store();

  const d2_graph_format& scratch = graph_format_scratch();
  const axisFormat x_before = scratch.x_axis;
  const axisFormat y_before = scratch.y_axis;
  const int32_t equal_before = scratch.equal_scales;
  axes.store(nullptr);
  traces.store(nullptr);

  GraphApplyEffects effects;
  effects.scales_changed = scratch.equal_scales != equal_before;
  effects.recalculate = x_before.log_scale != scratch.x_axis.log_scale ||
                        y_before.log_scale != scratch.y_axis.log_scale ||
                        x_before.autoscale != scratch.x_axis.autoscale ||
                        y_before.autoscale != scratch.y_axis.autoscale;
  if (!default_sheet_) {
    // Markers just turned on whose placeholders hold expressions still need their values.
    if (x_before.show_markers == 0 && scratch.x_axis.show_markers != 0 &&
        host_.marker_lacks_value(polar_))
      effects.recalculate = true;
    if (!polar_ && y_before.show_markers == 0 && scratch.y_axis.show_markers != 0 &&
        host_.marker_lacks_value(true))
      effects.recalculate = true;
    host_.apply_graph_format(scratch, effects);
  }
  if (mode_ != "LOCALFORMAT") store_scratch_as_default(&host_.graph_defaults());
  // The defaults are saved with the document too.
  host_.set_document_changed(true);
  modified_ = false;
  applied_ = true;
  return true;
}

const char* format_page_help_topic(FormatSheetPage page, bool polar) {
  switch (page) {
    case FormatSheetPage::Axes: return polar ? "Axes_Page_for_Polar_Plots.html" : "Axes_Page_for_XY_Plots.html";
    case FormatSheetPage::Traces:
      return polar ? "Traces_Page_for_Polar_Plots.html" : "Traces_Page_for_XY_Plots.html";
    case FormatSheetPage::Labels:
      return polar ? "Labels_page_for_polar_plots.html" : "Labels_page_for_xy_plots.html";
    case FormatSheetPage::Defaults:
      return polar ? "Defaults_Page_for_Polar_Plots.html" : "Defaults_Page_for_xy_Plots.html";
  }
  return "";
}
