#include "graphs/auto_limits.h"

#include <cmath>

#include "graphs/d2_graph_format.h"
#include "graphs/plot_limits.h"
#include "graphs/plot_nodes.h"
#include "sheetmath/cell_to_tree.h"
#include "sheetmath/ecb.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

bool automatic(const tree* node) { return node && node->tstAttr(nattr::AUTO_FILLED); }

// A limit the user typed: a node without the automatic flag that is not an empty placeholder.
bool typed(const tree* node) { return node && !automatic(node) && node->NTYPE() != nw::NULLO; }

double column_or(std::span<const double> info, int column, int fallback) {
  return info[column] == kInfoUnset ? info[fallback] : info[column];
}

bool has_info(std::span<const double> info) { return info.size() >= INFO_COLUMNS; }

// Replaces the upper then the lower node of a BIND; the result of the rule shared by both
// operations.
int replace_pair(ecb& region, tree* bind, LimitPair limits, bool log_scale, bool polar,
                 const NumericalFormat* number_format, bool& any) {
  tree* upper = bind->left;
  tree* lower = bind->right;
  const int upper_done = replace_auto_limit(region, upper, limits.upper, number_format);
  const int lower_done = replace_auto_limit(region, lower, limits.lower, number_format);
  any = upper_done || lower_done;
  if (lower_done && log_scale && check_positive_log_limit(region, lower, limits.lower, polar))
    return 0;
  return lower_done ? 1 : upper_done;
}

}  // namespace

int replace_auto_limit(ecb& region, tree*& node, double value,
                       const NumericalFormat* number_format) {
  if (!automatic(node) || !std::isfinite(value)) return 0;
  tree* fresh = number_to_tree(number_format, value, 0);
  if (!fresh) return 0;
  fresh->setAttr(nattr::AUTO_FILLED);
  tree* old = node;
  tree* parent = old->parent;
  region.replaceNode(old, fresh);
  if (!fresh->parent) {  // not in a place the region could fill
    old->parent = parent;
    selltree(fresh);
    return 0;
  }
  selltree(old);
  node = fresh;
  return 1;
}

int check_positive_log_limit(ecb& region, tree* node, double value, bool polar) {
  if (polar || value > 0) return 0;
  region.eqErrCode(node, "MustBePositivePlot");
  return 1;
}

int rescale_axis_limits(ecb& region, tree* bind, PlotAxis axis, std::span<const double> info,
                        bool log_scale, bool equal_scales, bool polar,
                        const NumericalFormat* number_format) {
  if (!bind || !has_info(info)) return 0;
  const bool upper_auto = automatic(bind->left);
  const bool lower_auto = automatic(bind->right);
  LimitPair limits{};
  if (axis == PlotAxis::x) {
    limits.upper = upper_auto ? column_or(info, INFO_AUTO_X_UPPER, INFO_X_MAX)
                              : info[INFO_USED_X_UPPER];
    limits.lower = lower_auto ? column_or(info, INFO_AUTO_X_LOWER, INFO_X_MIN)
                              : info[INFO_USED_X_LOWER];
  } else {
    limits.upper = !upper_auto   ? info[INFO_USED_Y_UPPER]
                   : equal_scales ? info[INFO_EQUAL_Y_UPPER]
                                  : column_or(info, INFO_AUTO_Y_UPPER, INFO_Y_MAX);
    limits.lower = !lower_auto   ? info[INFO_USED_Y_LOWER]
                   : equal_scales ? info[INFO_EQUAL_Y_LOWER]
                                  : column_or(info, INFO_AUTO_Y_LOWER, INFO_Y_MIN);
  }
  limits = separate_equal_limits(limits, lower_auto, upper_auto);
  bool any = false;
  return replace_pair(region, bind, limits, log_scale, polar, number_format, any);
}

int scale_plot(ecb& region, tree* plot, const d2_graph_format& format, PlotValueView value,
               const NumericalFormat* number_format) {
  if (value.traces.empty() || value.traces[0].size() < 2) return 0;
  std::span<double> info = value.info;
  if (!has_info(info)) return 0;
  if (info[INFO_X_MIN] == 1e307 && info[INFO_Y_MIN] == 1e307 && info[INFO_X_MAX] == -1e307 &&
      info[INFO_Y_MAX] == -1e307) {
    region.eqErrCode(plot, "NoPointsToPlot");
    return 0;
  }
  const bool polar = format.is_polar();
  if (polar && !format.y_axis.log_scale &&
      std::fabs(info[INFO_Y_MAX]) == std::fabs(info[INFO_Y_MIN]))
    info[INFO_Y_MIN] = 0;
  robust_y_range(info, value.traces);
  if (info[INFO_X_MIN] > info[INFO_X_MAX] || info[INFO_Y_MIN] > info[INFO_Y_MAX]) return 0;

  int result = 0;
  if (!polar)
    result = rescale_axis_limits(region, plot_limit_bind(plot, true), PlotAxis::x, info,
                                 format.x_axis.log_scale, false, false, number_format);
  if (polar || !format.equal_scales)
    result |= rescale_axis_limits(region, plot_limit_bind(plot, false), PlotAxis::y, info,
                                  format.y_axis.log_scale, false, polar, number_format);
  return result;
}

int scale_y_axis(ecb& region, tree* plot, const d2_graph_format& format, PlotValueView value,
                 int graph_width, int graph_height, const NumericalFormat* number_format) {
  std::span<double> info = value.info;
  tree* y_bind = plot_limit_bind(plot, false);
  if (!has_info(info) || !y_bind) return 0;
  const PlotLimitNodes nodes = plot_limit_nodes(plot);
  EqualScalesInput in;
  in.x_upper_typed = typed(nodes.node[2]);
  in.x_lower_typed = typed(nodes.node[3]);
  in.y_upper_automatic = automatic(nodes.node[0]);
  in.y_lower_automatic = automatic(nodes.node[1]);
  in.graph_width = graph_width;
  in.graph_height = graph_height;
  in.format_width = format.width;
  in.format_height = format.height;
  in.first_trace_points =
      value.traces.empty() ? 0 : static_cast<int>(value.traces[0].size() / 2);
  LimitPair limits{};
  if (!equal_scales_y_limits(info, in, limits)) return 0;
  bool any = false;
  const int result = replace_pair(region, y_bind, limits, format.y_axis.log_scale, false,
                                  number_format, any);
  return any ? result : 0;
}
