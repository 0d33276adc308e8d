// The graph-format values a 2-D plot's engine request carries. The graphs own the format
// record and install the reader; without one (or without a format) every value is 0.
#pragma once

class tree;

struct PlotRequestSettings {
  int polar = 0;         // the graph is polar
  int x_log = 0;         // logarithmic x axis (the radial axis of a polar graph)
  int y_log = 0;         // logarithmic y axis
  int equal_scales = 0;  // the y range follows the x range
  int x_autoscale = 0;   // automatic scaling of the x axis
  int y_autoscale = 0;   // automatic scaling of the y axis
};

using PlotRequestSettingsReader = bool (*)(const tree* plot, PlotRequestSettings& settings);
// Installs the reader; answers the one it replaces.
PlotRequestSettingsReader set_plot_request_settings_reader(PlotRequestSettingsReader reader);
// The values of a PLOT node's format; all 0 without a reader or a format.
PlotRequestSettings plot_request_settings(const tree* plot);
