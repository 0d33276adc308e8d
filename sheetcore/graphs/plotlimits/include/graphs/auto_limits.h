// Refilling a 2-D plot's automatic limit placeholders from the plot value it last received,
// without a new calculation: both axes after the format sheet changed settings, and the y axis
// of an X-Y graph with equal scales after an answer.
#pragma once

#include <span>
#include <vector>

class ecb;
class tree;
class d2_graph_format;
class NumericalFormat;

// What the rules read of a plot value: row 0 of its info matrix (at least 29 columns) and each
// trace's points as x, y pairs.
struct PlotValueView {
  std::span<double> info;
  std::span<const std::vector<double>> traces;
};

// Replaces a limit node that carries the automatic flag by the value in the number format,
// flagged automatic, and frees the old node; `node` then names the new one. 0 (nothing done)
// for a node without the flag or a value that is not a finite number.
int replace_auto_limit(ecb& region, tree*& node, double value, const NumericalFormat* format);
// A limit of 0 or less on a logarithmic axis of an X-Y graph gets "MustBePositivePlot"
// (answer 1); polar graphs are never flagged.
int check_positive_log_limit(ecb& region, tree* node, double value, bool polar);

enum class PlotAxis { x, y };
// Rescales one axis's BIND(upper, lower) node from the info row; 1 when the lower limit was
// replaced and passed the positivity check, or else when the upper one was replaced.
int rescale_axis_limits(ecb& region, tree* bind, PlotAxis axis, std::span<const double> info,
                        bool log_scale, bool equal_scales, bool polar,
                        const NumericalFormat* number_format);

// Both axes (the region's scalePlot); 1 when an automatic limit was replaced and no limit
// error was raised.
int scale_plot(ecb& region, tree* plot, const d2_graph_format& format, PlotValueView value,
               const NumericalFormat* number_format);
// The y axis by the equal-scales rule (the region's ScaleYAxis); the plot area in pixels, or
// 0 x 0 without a graph display object.
int scale_y_axis(ecb& region, tree* plot, const d2_graph_format& format, PlotValueView value,
                 int graph_width, int graph_height, const NumericalFormat* number_format);
