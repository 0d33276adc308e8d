// The axes box around a 3-D plot: three axes with their tick ranges, the choice of the box edge
// each axis is drawn on, the box limits and proportions, and the per-frame drawing of the box
// edges, back planes and axes through fixed display-list names.
//
// Scene coordinates: y up; the data Y axis runs along scene x (kind 0), Z along y (kind 1) and
// X along z (kind 2).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "plot3d/back_plane.h"

namespace plot3d {

class GlFont;

inline constexpr int kAxisKindY = 0;
inline constexpr int kAxisKindZ = 1;
inline constexpr int kAxisKindX = 2;

inline constexpr int kPerimeterAxes = 0;
inline constexpr int kCornerAxes = 1;
inline constexpr int kNoAxes = 2;

// Fixed display-list names of the box.
inline constexpr uint32_t kPlaneFillList = 4;
inline constexpr uint32_t kBoxList = 5;

// Ticks at multiples of a nice step: `first` and `last` are the first and the last multiple
// inside [lo, hi], `inside` their count; `graph_lo`, `graph_hi` and `total` cover the range.
struct TickScale {
  double graph_lo = -1e307, graph_hi = 1e307;
  double first = -1e307, last = 1e307;
  double step = 0;
  int inside = 0, total = 0;
};
TickScale axis_tick_scale(double lo, double hi, int wanted);

struct Axis {
  int kind = kAxisKindY;
  uint32_t list_name = 0;
  int edge = -1;  // box edge 0..11, -1 before the first frame
  bool user_color = false;
  std::string label;
  int16_t num_grids = 5;
  int16_t tick_count = 0;
  int16_t num_subdivisions = 1;
  int16_t sub_grid_line_weight = 5;  // tenths of a pixel
  int16_t grid_line_weight = 10;
  bool numbered = true;
  bool show_axis = true;
  bool show_label = false;
  bool visible = true;
  double min_val = -1, max_val = 1;
  double data_min = -1, data_max = 1;
  double tick_min = 0, tick_max = 0;
  bool auto_grid = true;
  bool auto_scale = true;
  int16_t axis_weight = 10;
  uint32_t axis_color = 0;  // red | green << 8 | blue << 16

  // Extents of the tick numbers in pixels, set while the numbers are drawn.
  int max_label_width = 0, max_label_height = 0;
  std::array<int, 2> first_label_size{}, last_label_size{};
  bool labels_have_exponent = false;

  double raw_min() const { return auto_scale ? data_min : min_val; }
  double raw_max() const { return auto_scale ? data_max : max_val; }
  double raw_length() const { return raw_max() - raw_min(); }
  int ticks_in_force() const { return auto_grid ? tick_count : num_grids; }
  // Ticks at nice numbers inside the raw range (at least two, which may coincide).
  void compute_nice_scale();
  // Ticks at the ends of the raw range.
  void compute_raw_scale();
  // compute_nice_scale with auto_grid, else compute_raw_scale.
  void compute_scale() { auto_grid ? compute_nice_scale() : compute_raw_scale(); }
};

// What the owning plot tells the box each frame.
struct BoxFrame {
  std::array<double, 16> view{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // model-view, column order
  bool flat_view = false;
  bool constrained = false;
  bool uniform_bars = false;
  double vertical_scale = 100;  // percent
  float device_scale = 1;
  bool show_border = false;        // the flat view's border
  uint32_t border_colour = 0;
  const GlFont* number_font = nullptr;  // tick numbers; none draws no numbers
  const GlFont* label_font = nullptr;   // axis titles; none draws no titles
  double text_height = 20;              // pixels of a title's glyph
  double viewing_distance = 0;          // eye to the box centre
};

// The edges of the X, Y and Z axes, and whether the Z axis's tick marks stand along scene x.
struct AxisEdges {
  int x = 3, y = 0, z = 8;
  bool z_ticks_along_x = true;
};
AxisEdges choose_axis_edges(const std::array<double, 16>& view, int style, bool flat_view);

struct BoxLimits {
  std::array<double, 3> lo{}, hi{};  // scene x, y, z
};

class AxesBox {
 public:
  AxesBox();

  // The axis of kind 0, 1 or 2 (Y, Z, X), and the planes by type (0 XY, 1 YZ, 2 XZ).
  Axis& axis_of_kind(int kind) { return kind == kAxisKindY ? y_axis : kind == kAxisKindZ ? z_axis : x_axis; }
  const Axis& axis_of_kind(int kind) const {
    return kind == kAxisKindY ? y_axis : kind == kAxisKindZ ? z_axis : x_axis;
  }
  BackPlane& plane_of_type(int type) { return type == 0 ? xy_plane : type == 1 ? yz_plane : xz_plane; }

  // Raw ranges widened by 3% (X and Y not in the flat view).
  BoxLimits limits(bool flat_view) const;
  // The box's scale factors along x, y, z.
  std::array<float, 3> compute_scale(const BoxFrame& frame) const;

  // The per-frame step in a current OpenGL context: edges, plane sides, scale, the axis lists
  // and the plane and box lists that were dropped.
  void prepare(const BoxFrame& frame);
  void call_plane_fills() const;
  void call_box_list() const;
  // The axes whose edge lies (or does not lie) on a visible back plane.
  void draw_axes(bool on_plane) const;
  // Drops every list of the box, its axes and planes (current context only).
  void delete_lists();
  // Every list of the box is rebuilt at the next prepare (no context needed). A change of the
  // axes' ranges or ticks or of the frame's settings does this by itself.
  void invalidate();
  // Only the box's own lists (edges, plane fills) are rebuilt.
  void invalidate_box_lists() { box_lists_stale_ = true; }

  int axes_style = kCornerAxes;
  bool show_box = false;
  uint32_t box_colour = 0xFF000000;
  Axis z_axis, y_axis, x_axis;
  BackPlane xy_plane, xz_plane, yz_plane;
  std::array<float, 3> scale{};
  bool z_ticks_along_x = true;

 private:
  bool on_plane_face(const Axis& a, const BackPlane& p1, const BackPlane& p2) const;
  bool box_lists_stale_ = true;
  bool all_stale_ = true;
  std::array<double, 30> signature_{};
  bool flat_ = false;
};

}  // namespace plot3d
