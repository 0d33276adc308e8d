// The trace cursor and zoom of a graph.
#include <algorithm>
#include <cmath>
#include <limits>

#include "display/numerical_format.h"
#include "graphs/plot_limits.h"
#include "graphs/plot_nodes.h"
#include "sheetgraph/graph2d.h"
#include "sheetmath/cell_to_tree.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace graph_tools_cpp {

constexpr double kMissingPoint = -2e307;

bool point_present(const std::vector<double>& pts, int i) {
  const double x = pts[2 * static_cast<size_t>(i)], y = pts[2 * static_cast<size_t>(i) + 1];
  return x != kMissingPoint && y != kMissingPoint && x == x && y == y;
}

// The info columns that hold the limits drawn: x lower, x upper, y lower, y upper.
constexpr int kLimitColumns[4] = {INFO_USED_X_LOWER, INFO_USED_X_UPPER, INFO_USED_Y_LOWER, INFO_USED_Y_UPPER};
// The same limits in the order of `plot_limit_nodes` (y upper, y lower, x upper, x lower).
constexpr int kLimitNodes[4] = {3, 2, 1, 0};

// Hangs `fresh` in `old`'s place under the same parent and on the same side.
void replace_limit_node(tree* old, tree* fresh) {
  tree* parent = old->parent;
  if (parent->left == old) parent->hangLeft(fresh);
  else parent->hangRight(fresh);
  old->parent = nullptr;
}

}  // namespace graph_tools_cpp

int zoom_limit_decimals(double span) {
  constexpr int kMost = 15;
  span = std::fabs(span);
  if (!std::isfinite(span) || span == 0) return kMost;
  return std::clamp(static_cast<int>(std::ceil(-std::log10(span / 1000))), 0, kMost);
}

TracePoint grfGraph2D::locate_trace_point(shpPoint p) {
  using namespace graph_tools_cpp;
  if (needs_layout_) return cursor_;
  TracePoint best;
  double best_distance = std::numeric_limits<double>::infinity();
  for (int n = 0; n < std::min(trace_count(), kTraceCount); ++n) {
    const std::vector<double>& pts = trace_points(n);
    for (int i = 0; i < static_cast<int>(pts.size() / 2); ++i) {
      if (!point_present(pts, i)) continue;
      shpPoint q;
      if (!data_to_pixel(pts[2 * i], pts[2 * i + 1], q)) continue;
      const double d = std::hypot(q.x - p.x, q.y - p.y);
      if (d < best_distance) {
        best_distance = d;
        best = {n, i, pts[2 * i], pts[2 * i + 1], q};
      }
    }
  }
  if (best.found()) cursor_ = best;
  return best;
}

TracePoint grfGraph2D::step_trace_point(int steps) {
  using namespace graph_tools_cpp;
  if (!cursor_.found()) return cursor_;
  const std::vector<double>& pts = trace_points(cursor_.trace);
  const int count = static_cast<int>(pts.size() / 2);
  const int direction = steps < 0 ? -1 : 1;
  int index = cursor_.index;
  for (int left = std::abs(steps); left > 0;) {
    int next = index + direction;
    while (next >= 0 && next < count && !point_present(pts, next)) next += direction;
    if (next < 0 || next >= count) break;
    index = next;
    --left;
  }
  shpPoint q;
  if (index != cursor_.index && data_to_pixel(pts[2 * index], pts[2 * index + 1], q))
    cursor_ = {cursor_.trace, index, pts[2 * index], pts[2 * index + 1], q};
  return cursor_;
}

TracePoint grfGraph2D::step_trace(int direction) {
  using namespace graph_tools_cpp;
  if (!cursor_.found() || trace_count() < 2) return cursor_;
  const shpRect& a = plot_area_;
  const double w = a.right() - a.left(), h = a.bottom() - a.top();
  const DataWindow& d = window_;
  // Vertical distances in x units at the screen's proportion.
  const double o = (d.y_upper - d.y_lower) / (d.x_upper - d.x_lower) * (w / (h > 0 ? h : 1));
  auto search = [&](double x, double y) {
    TracePoint best;
    double best_distance = 2e307;
    for (int n = 0; n < std::min(trace_count(), kTraceCount); ++n) {
      if (n == cursor_.trace) continue;
      const std::vector<double>& pts = trace_points(n);
      for (int i = 0; i < static_cast<int>(pts.size() / 2); ++i) {
        if (!point_present(pts, i)) continue;
        const double dy = (pts[2 * i + 1] - y) / o;
        if (direction * dy <= 0) continue;
        const double distance = dy * dy + (pts[2 * i] - x) * (pts[2 * i] - x);
        if (distance < best_distance) {
          best_distance = distance;
          best = {n, i, pts[2 * i], pts[2 * i + 1], {}};
        }
      }
    }
    return best;
  };
  TracePoint found = search(cursor_.x, cursor_.y);
  if (!found.found()) {
    // Round again from a span below the window (upwards) or above it (downwards).
    const double span = d.y_upper - d.y_lower;
    found = search(cursor_.x, direction > 0 ? d.y_lower - span : d.y_upper + span);
  }
  if (found.found() && data_to_pixel(found.x, found.y, found.pixel)) cursor_ = found;
  return cursor_;
}

bool grfGraph2D::zoom_to_rect(const shpRect& pixels, PlotLimitEditor* editor) {
  if (needs_layout_ || !laid_out_with_data_) return false;
  const int left = std::min(pixels.left(), pixels.right()), right = std::max(pixels.left(), pixels.right());
  const int top = std::min(pixels.top(), pixels.bottom()), bottom = std::max(pixels.top(), pixels.bottom());
  if (left == right || top == bottom) return false;
  DataWindow w;
  if (!pixel_to_data({left, bottom}, w.x_lower, w.y_lower) || !pixel_to_data({right, top}, w.x_upper, w.y_upper))
    return false;
  zoom_to(w, editor);
  return true;
}

tree* grfGraph2D::plot_node() const {
  return plot_node_ != nullptr && plot_node_format(plot_node_) == format_ ? plot_node_ : nullptr;
}

void grfGraph2D::forget_saved_limits() {
  for (tree*& t : saved_limits_) {
    if (t != nullptr) selltree(t);
    t = nullptr;
  }
}

void grfGraph2D::write_limit_trees(tree* const fresh[4], PlotLimitEditor* editor) {
  using namespace graph_tools_cpp;
  tree* plot = plot_node();
  tree* nodes[4] = {};
  if (plot != nullptr) {
    const PlotLimitNodes limits = plot_limit_nodes(plot);
    for (int k = 0; k < 4; ++k) nodes[k] = limits.node[kLimitNodes[k]];
  }
  for (int k = 0; k < 4; ++k) {
    if (fresh[k] == nullptr) continue;
    if (nodes[k] == nullptr || nodes[k]->parent == nullptr) {
      selltree(fresh[k]);
      continue;
    }
    if (editor != nullptr) {
      editor->replace_limit(nodes[k], fresh[k]);
    } else {
      replace_limit_node(nodes[k], fresh[k]);
      selltree(nodes[k]);
    }
  }
  if (plot != nullptr && editor != nullptr) editor->limits_written(plot);
}

void grfGraph2D::zoom_to(const DataWindow& window, PlotLimitEditor* editor) {
  using namespace graph_tools_cpp;
  if (!zoom_) {
    DataWindow saved;
    double* ends[4] = {&saved.x_lower, &saved.x_upper, &saved.y_lower, &saved.y_upper};
    for (int k = 0; k < 4; ++k)
      *ends[k] = info_at(data_.info, kLimitColumns[k]);
    unzoomed_ = saved;
    forget_saved_limits();
    if (tree* plot = plot_node()) {
      const PlotLimitNodes limits = plot_limit_nodes(plot);
      for (int k = 0; k < 4; ++k)
        if (tree* node = limits.node[kLimitNodes[k]]) saved_limits_[k] = copytree(node);
    }
  }
  zoom_ = window;
  full_view_ = false;
  const double values[4] = {window.x_lower, window.x_upper, window.y_lower, window.y_upper};
  for (int k = 0; k < 4; ++k)
    if (kLimitColumns[k] < static_cast<int>(data_.info.size())) data_.info[kLimitColumns[k]] = values[k];
  if (plot_node() != nullptr) {
    // The zoom is an edit of the worksheet: typed limits, rounded by nobody. A polar graph's
    // zoom sets only the upper radial limit.
    tree* fresh[4] = {};
    // Each axis's limits with the decimals that tell a thousandth of the chosen span, so the
    // window drawn after the calculation is the one chosen and its limits read short.
    const double spans[4] = {window.x_upper - window.x_lower, window.x_upper - window.x_lower,
                             window.y_upper - window.y_lower, window.y_upper - window.y_lower};
    for (int k = 0; k < 4; ++k) {
      if (is_polar() && k != 3) continue;
      NumericalFormat number_format;
      number_format.SetDisplayPrecision(static_cast<uint32_t>(zoom_limit_decimals(is_polar() ? values[k] : spans[k])));
      number_format.SetThreshold(15);
      fresh[k] = number_to_tree(&number_format, values[k], 0.0);
    }
    format_->x_axis.autoscale = format_->y_axis.autoscale = 1;
    format_->x_axis.limit_edited = format_->y_axis.limit_edited = 1;
    write_limit_trees(fresh, editor);
  }
  cursor_ = {};
  redraw();
}

bool grfGraph2D::unzoom(PlotLimitEditor* editor) {
  using namespace graph_tools_cpp;
  if (!zoom_ || !unzoomed_) return false;
  const double values[4] = {unzoomed_->x_lower, unzoomed_->x_upper, unzoomed_->y_lower, unzoomed_->y_upper};
  for (int k = 0; k < 4; ++k)
    if (kLimitColumns[k] < static_cast<int>(data_.info.size())) data_.info[kLimitColumns[k]] = values[k];
  // Unzoomed before the limits are written: writing them recalculates, and the answer may be
  // laid out before the editor returns.
  zoom_.reset();
  unzoomed_.reset();
  cursor_ = {};
  if (plot_node() != nullptr) {
    // The placeholders as they were, with their automatic flags.
    tree* fresh[4] = {};
    for (int k = 0; k < 4; ++k) std::swap(fresh[k], saved_limits_[k]);
    write_limit_trees(fresh, editor);
  }
  forget_saved_limits();
  redraw();
  return true;
}

void grfGraph2D::zoom_full_view(PlotLimitEditor* editor) {
  const bool all[4] = {true, true, true, true};
  full_view_of(all, editor);
}

void grfGraph2D::full_view_of(const bool which[4], PlotLimitEditor* editor) {
  zoom_.reset();
  unzoomed_.reset();
  forget_saved_limits();
  cursor_ = {};
  if (plot_node() != nullptr) {
    // Empty automatic placeholders: the next calculation chooses the limits.
    tree* fresh[4] = {};
    for (int k = 0; k < 4; ++k) {
      if (!which[k]) continue;
      fresh[k] = buynullo();
      if (fresh[k] != nullptr) fresh[k]->setAttr(nattr::AUTO_FILLED);
    }
    write_limit_trees(fresh, editor);
  } else {
    full_view_ = true;
  }
  redraw();
}
