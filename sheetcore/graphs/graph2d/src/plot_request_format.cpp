// The format values a plot's engine request carries, read from the PLOT node's format.
#include "graphs/d2_graph_format.h"
#include "graphs/plot_nodes.h"
#include "sheetmath/plot_request_settings.h"

namespace plot_request_format_cpp {

bool read_plot_request_settings(const tree* plot, PlotRequestSettings& settings) {
  const d2_graph_format* format = plot_node_format(plot);
  if (format == nullptr) return false;
  settings.polar = format->is_polar() ? 1 : 0;
  settings.x_log = format->x_axis.log_scale;
  settings.y_log = format->y_axis.log_scale;
  settings.equal_scales = format->equal_scales;
  settings.x_autoscale = format->x_axis.autoscale;
  settings.y_autoscale = format->y_axis.autoscale;
  return true;
}

struct PlotRequestFormatRegistration {
  PlotRequestFormatRegistration() { set_plot_request_settings_reader(&read_plot_request_settings); }
};
const PlotRequestFormatRegistration plot_request_format_registration;

}  // namespace plot_request_format_cpp
