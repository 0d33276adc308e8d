// The trace cursor and zoom of a graph.
#include <algorithm>
#include <cmath>
#include <limits>

#include "graphs/plot_limits.h"
#include "sheetgraph/graph2d.h"

namespace graph_tools_cpp {

constexpr double kMissingPoint = -2e307;

bool point_present(const std::vector<double>& pts, int i) {
  const double x = pts[2 * static_cast<size_t>(i)], y = pts[2 * static_cast<size_t>(i) + 1];
  return x != kMissingPoint && y != kMissingPoint && x == x && y == y;
}

// The info columns that hold the limits drawn: x lower, x upper, y lower, y upper.
constexpr int kLimitColumns[4] = {INFO_USED_X_LOWER, INFO_USED_X_UPPER, INFO_USED_Y_LOWER, INFO_USED_Y_UPPER};

}  // namespace graph_tools_cpp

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

bool grfGraph2D::zoom_to_rect(const shpRect& pixels) {
  if (needs_layout_ || !laid_out_with_data_) return false;
  const int left = std::min(pixels.left(), pixels.right()), right = std::max(pixels.left(), pixels.right());
  const int top = std::min(pixels.top(), pixels.bottom()), bottom = std::max(pixels.top(), pixels.bottom());
  if (left == right || top == bottom) return false;
  DataWindow w;
  if (!pixel_to_data({left, bottom}, w.x_lower, w.y_lower) || !pixel_to_data({right, top}, w.x_upper, w.y_upper))
    return false;
  zoom_to(w);
  return true;
}

void grfGraph2D::zoom_to(const DataWindow& window) {
  using namespace graph_tools_cpp;
  if (!zoom_) {
    DataWindow saved;
    double* ends[4] = {&saved.x_lower, &saved.x_upper, &saved.y_lower, &saved.y_upper};
    for (int k = 0; k < 4; ++k)
      *ends[k] = kLimitColumns[k] < static_cast<int>(data_.info.size()) ? data_.info[kLimitColumns[k]] : kInfoUnset;
    unzoomed_ = saved;
  }
  zoom_ = window;
  full_view_ = false;
  const double values[4] = {window.x_lower, window.x_upper, window.y_lower, window.y_upper};
  for (int k = 0; k < 4; ++k)
    if (kLimitColumns[k] < static_cast<int>(data_.info.size())) data_.info[kLimitColumns[k]] = values[k];
  cursor_ = {};
  redraw();
}

bool grfGraph2D::unzoom() {
  using namespace graph_tools_cpp;
  if (!zoom_ || !unzoomed_) return false;
  const double values[4] = {unzoomed_->x_lower, unzoomed_->x_upper, unzoomed_->y_lower, unzoomed_->y_upper};
  for (int k = 0; k < 4; ++k)
    if (kLimitColumns[k] < static_cast<int>(data_.info.size())) data_.info[kLimitColumns[k]] = values[k];
  zoom_.reset();
  unzoomed_.reset();
  cursor_ = {};
  redraw();
  return true;
}

void grfGraph2D::zoom_full_view() {
  zoom_.reset();
  unzoomed_.reset();
  full_view_ = true;
  cursor_ = {};
  redraw();
}
