#include "plot3d/contour_lines.h"

#include <algorithm>
#include <cmath>

#include "plot3d/nice_scale.h"

namespace plot3d {

ContourLevels contour_levels(PlotModel& model, int direction, bool automatic, int count) {
  ContourLevels out;
  const Extent box = model.box_in_force();
  const int a = drawing_axis_of(direction);
  out.minimum = box.min[a];
  out.maximum = box.max[a];
  if (out.minimum == out.maximum) return out;
  double lower = out.minimum, upper = out.maximum;
  int n = count + 2;
  if (automatic) {
    const NiceScale s = nice_scale(out.minimum, out.maximum, 15);
    lower = s.lower;
    upper = s.upper;
    n = s.marks;
  }
  if (n < 2) return out;
  const double step = (upper - lower) / (n - 1);
  out.values.reserve(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    double v = lower + k * step;
    if (std::fabs(v) < 0.001 * step) v = 0;
    out.values.push_back(v);
  }
  return out;
}

namespace contour_trace {

// Point sequences of the cell cases (codes 1-4 edges, 5-8 between a corner and the centre).
// Cases 5 and 10 are saddles with two sequences, chosen by the entry edge.
using Seq = std::vector<int>;

Seq base_sequence(int code, int entry) {
  switch (code) {
    case 1: return {1, 5, 6, 7, 4};
    case 2: return {2, 6, 7, 8, 1};
    case 3: return {2, 6, 7, 4};
    case 4: return {2, 5, 8, 7, 3};
    case 5: return (entry == 1 || entry == 2) ? Seq{2, 5, 1} : Seq{3, 7, 4};
    case 6: return {3, 7, 8, 1};
    case 7: return {3, 7, 4};
    case 8: return {3, 6, 5, 8, 4};
    case 9: return {3, 6, 5, 1};
    case 10: return (entry == 1 || entry == 4) ? Seq{1, 8, 4} : Seq{2, 6, 3};
    case 11: return {2, 6, 3};
    case 12: return {2, 5, 8, 4};
    case 13: return {2, 5, 1};
    case 14: return {1, 8, 4};
    default: return {};
  }
}

// The sequence walked from `entry`, or empty when the line does not pass that edge.
Seq walked_sequence(int code, int entry) {
  Seq s = base_sequence(code, entry);
  if (s.empty()) return s;
  if (s.front() == entry) return s;
  if (s.back() == entry) {
    std::reverse(s.begin(), s.end());
    return s;
  }
  return {};
}

struct Cell {
  int i = 0, j = 0;
  double c00 = 0, c10 = 0, c01 = 0, c11 = 0, m = 0;
  Vec3 p00, p10, p01, p11;
  int code = 0;
};

class Tracer {
 public:
  Tracer(MeshModel& model, int direction)
      : model_(model), axis_(drawing_axis_of(direction)), rows_(model.rows()), cols_(model.columns()) {}

  std::vector<ContourLine> run(const std::vector<double>& levels) {
    if (rows_ < 2 || cols_ < 2) return {};
    visited_.assign(static_cast<size_t>(rows_ - 1) * static_cast<size_t>(cols_ - 1), 0);
    for (size_t k = 0; k < levels.size(); ++k) {
      level_ = levels[k];
      levelIndex_ = static_cast<int>(k);
      std::fill(visited_.begin(), visited_.end(), 0);
      border_pass();
      interior_pass();
    }
    return std::move(lines_);
  }

 private:
  bool inside(int i, int j) const { return i >= 1 && i <= rows_ - 1 && j >= 1 && j <= cols_ - 1; }
  uint8_t& visited(int i, int j) { return visited_[static_cast<size_t>((i - 1) + (j - 1) * (rows_ - 1))]; }
  bool on_border(const Cell& c, int edge) const {
    return (edge == 1 && c.j == 1) || (edge == 2 && c.i == 1) || (edge == 3 && c.j == cols_ - 1) ||
           (edge == 4 && c.i == rows_ - 1);
  }

  Cell load(int i, int j) {
    Cell c;
    c.i = i;
    c.j = j;
    c.p00 = model_.vertex(i - 1, j - 1);
    c.p10 = model_.vertex(i, j - 1);
    c.p01 = model_.vertex(i - 1, j);
    c.p11 = model_.vertex(i, j);
    c.c00 = c.p00[axis_];
    c.c10 = c.p10[axis_];
    c.c01 = c.p01[axis_];
    c.c11 = c.p11[axis_];
    c.m = c.c01 + (c.c10 - c.c01) / 2;
    const bool centre = c.m >= level_;
    c.code = ((c.c10 >= level_) == centre ? 1 : 0) | ((c.c00 >= level_) == centre ? 2 : 0) |
             ((c.c01 >= level_) == centre ? 4 : 0) | ((c.c11 >= level_) == centre ? 8 : 0);
    return c;
  }

  std::array<double, 2> cell_position(const Cell& c, int code) const {
    const double L = level_;
    switch (code) {
      case 1: return {(L - c.c00) / (c.c10 - c.c00), 0};
      case 2: return {0, (L - c.c00) / (c.c01 - c.c00)};
      case 3: return {(L - c.c01) / (c.c11 - c.c01), 1};
      case 4: return {1, (L - c.c10) / (c.c11 - c.c10)};
      case 5: {
        const double b = 0.5 * (L - c.c00) / (c.m - c.c00);
        return {b, b};
      }
      case 6: {
        const double b = 0.5 * (L - c.c01) / (c.m - c.c01);
        return {b, 1 - b};
      }
      case 7: {
        const double b = 1 - 0.5 * (L - c.c11) / (c.m - c.c11);
        return {b, b};
      }
      default: {
        const double b = 0.5 * (L - c.c10) / (c.m - c.c10);
        return {1 - b, b};
      }
    }
  }

  void add_point(const Cell& c, int code) {
    const auto [u, v] = cell_position(c, code);
    double p[3];
    for (int a = 0; a < 3; ++a) {
      p[a] = (1 - u) * (1 - v) * c.p00[a] + u * (1 - v) * c.p10[a] + (1 - u) * v * c.p01[a] + u * v * c.p11[a];
    }
    p[axis_] = level_;
    // Drawing (x, y, z) is data (y, z, x).
    const std::array<double, 3> data{p[2], p[0], p[1]};
    auto& pts = line_.points;
    if (!pts.empty()) {
      // A point adds nothing when it repeats the previous one across the level.
      const int levelData = axis_ == 2 ? 0 : axis_ == 0 ? 1 : 2;
      bool differs = false;
      for (int d = 0; d < 3; ++d) differs |= d != levelData && data[static_cast<size_t>(d)] != pts.back()[static_cast<size_t>(d)];
      if (!differs) return;
    }
    pts.push_back(data);
  }

  // Adds the cell's points in walking order; the entry point of every cell after the first
  // is the previous cell's exit point.
  void add_points(const Cell& c, const Seq& s, bool first) {
    for (size_t k = first ? 0 : 1; k < s.size(); ++k) add_point(c, s[k]);
  }

  static void step(int exit, int& i, int& j, int& entry) {
    switch (exit) {
      case 1: --j; entry = 3; break;
      case 2: --i; entry = 4; break;
      case 3: ++j; entry = 1; break;
      default: ++i; entry = 2; break;
    }
  }

  size_t step_limit() const { return 4 * visited_.size() + 4; }

  // A line starting on the grid's border at cell (i, j) through `entry`.
  void trace_from_border(int i, int j, int entry, bool ignore_visited, int side_edge = 0) {
    Cell c = load(i, j);
    Seq s = (c.code >= 1 && c.code <= 14) ? walked_sequence(c.code, entry) : Seq{};
    if (s.empty() && side_edge != 0 && c.code >= 1 && c.code <= 14) s = walked_sequence(c.code, side_edge);
    if (s.empty()) return;
    if (visited(i, j) && !ignore_visited) return;
    walk_line(c, s, false);
    finish_line(false);
  }

  // A closed line from an unvisited interior cell; dropped when it leaves the grid.
  void trace_closed(int i, int j, int forced_code = 0) {
    Cell c = load(i, j);
    if (forced_code) c.code = forced_code;
    Seq s = base_sequence(c.code, c.code == 10 ? 1 : 2);
    if (s.empty()) return;
    if (walk_line(c, s, true)) {
      line_.closed = true;
      finish_line(true);
    }
  }

  // Starts a line in cell `c` through `s` and follows it from cell to cell until it reaches the
  // border, leaves the grid, finds no way on or takes too many steps. With `closing`, it also
  // stops on coming back to its first cell, and answers true then.
  bool walk_line(Cell c, Seq s, bool closing) {
    const int first_i = c.i, first_j = c.j;
    line_ = ContourLine{};
    line_.level = levelIndex_;
    add_points(c, s, true);
    visited(first_i, first_j) = 1;
    for (size_t n = 0; n < step_limit(); ++n) {
      const int exit = s.back();
      if (on_border(c, exit)) return false;
      int ni = c.i, nj = c.j, nentry = 0;
      step(exit, ni, nj, nentry);
      if (!inside(ni, nj)) return false;
      if (closing && ni == first_i && nj == first_j) return true;
      c = load(ni, nj);
      s = walked_sequence(c.code, nentry);
      if (s.empty()) return false;
      visited(ni, nj) = 1;
      add_points(c, s, false);
    }
    return false;
  }

  void finish_line(bool) {
    if (!line_.points.empty()) lines_.push_back(std::move(line_));
    line_ = ContourLine{};
  }

  void border_pass() {
    const int last = rows_ - 1, top = cols_ - 1;
    // Bottom row.
    trace_from_border(1, 1, 1, false, 2);
    if (load(1, 1).code == 10) trace_from_border(1, 1, 2, true);
    for (int i = 2; i <= last - 1; ++i) trace_from_border(i, 1, 1, false);
    if (last > 1) trace_from_border(last, 1, 1, false, 4);
    if (load(last, 1).code == 5) trace_from_border(last, 1, 4, true);
    // Left column.
    for (int j = 1; j <= top; ++j) trace_from_border(1, j, 2, false);
    // Top row; a corner saddle's second line leaves through the side edge.
    trace_from_border(1, top, 3, false, 2);
    if (load(1, top).code == 5) trace_from_border(1, top, 2, true);
    for (int i = 2; i <= last - 1; ++i) trace_from_border(i, top, 3, false);
    if (last > 1) trace_from_border(last, top, 3, false, 4);
    if (load(last, top).code == 10) trace_from_border(last, top, 4, true);
    // Right column.
    for (int j = 1; j <= top; ++j) trace_from_border(last, j, 4, false);
  }

  void interior_pass() {
    for (int j = 1; j <= cols_ - 1; ++j) {
      for (int i = 1; i <= rows_ - 1; ++i) {
        if (visited(i, j)) continue;
        const int code = load(i, j).code;
        if (code < 1 || code > 14) continue;
        trace_closed(i, j);
        if (code == 5) trace_closed(i, j, 7);
        if (code == 10) trace_closed(i, j, 11);
      }
    }
  }

  MeshModel& model_;
  int axis_;
  int rows_, cols_;
  double level_ = 0;
  int levelIndex_ = 0;
  std::vector<uint8_t> visited_;
  ContourLine line_;
  std::vector<ContourLine> lines_;
};

}  // namespace contour_trace

std::vector<ContourLine> trace_contours(MeshModel& model, int direction, const std::vector<double>& levels) {
  return contour_trace::Tracer(model, direction).run(levels);
}

}  // namespace plot3d
