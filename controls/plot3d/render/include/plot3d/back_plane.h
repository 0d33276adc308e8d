// A back plane of the axes box: a face behind the plot, filled, with grid and subdivision lines,
// tick marks along its edges and a border, kept in display lists under the fixed names of its
// type (XY 6..9, YZ 10..13, XZ 14..17: lines, fill, place, raw limit).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace plot3d {

struct Axis;

// Bits of BackPlane::line_flags.
enum BackPlaneLine : uint8_t {
  kVerticalGrid = 1,
  kHorizontalGrid = 2,
  kVerticalSubdivisions = 4,
  kHorizontalSubdivisions = 8,
  kVerticalTicks = 16,
  kHorizontalTicks = 32,
  kVerticalSubTicks = 64,
  kHorizontalSubTicks = 128,
};

// What the plane needs of the frame.
struct PlaneFrame {
  bool flat_view = false;
  bool show_border = false;  // the flat view's border of the floor
  uint32_t border_colour = 0;
  uint32_t box_colour = 0;
  float device_scale = 1;
};

struct BackPlane {
  explicit BackPlane(int t = 0) { set_type(t); }

  // Type 0 XY (normal along y), 1 YZ (normal along z), 2 XZ (normal along x), with its lists.
  void set_type(int t);
  // Drops the plane's lists (current context only); they are rebuilt by the next build.
  void delete_lists();
  // The lists are rebuilt by the next build (no context needed).
  void invalidate() { stale_ = true; }
  // Gives the plane its axes and side; a change invalidates the lists.
  void set_up(const Axis* first, const Axis* second, const Axis* normal, bool high);
  // Compiles the missing lists.
  void build(const PlaneFrame& frame);
  void draw_fill() const;
  void call_grid_list(const PlaneFrame& frame) const;
  bool has_border(const PlaneFrame& frame) const;
  uint32_t border_colour(const PlaneFrame& frame) const;
  // Whether an axis edge lies on the face where the plane stands.
  bool edge_on_face(int edge) const;
  // The rectangle at `depth` along the normal, corners in order around it (scene coordinates).
  std::array<std::array<double, 3>, 4> corners(double depth, bool flat_view) const;
  // Place of the fill and depth of the lines along the normal coordinate.
  double place(bool flat_view) const;
  double line_depth(bool flat_view) const;
  int normal_coordinate() const { return type == 0 ? 1 : type == 1 ? 2 : 0; }

  uint32_t grid_list = 6, fill_list = 7, place_list = 8, limit_list = 9;
  const Axis* first_axis = nullptr;
  const Axis* second_axis = nullptr;
  const Axis* normal_axis = nullptr;
  bool high_side = false;
  int type = 0;
  bool fill = false;
  bool border = false;
  uint32_t fill_color = 0xFFFFFF;
  uint32_t border_color = 0;
  uint8_t line_flags = 0;
  uint32_t vertical_grid_color = 0x00FF00, horizontal_grid_color = 0x00FF00;
  uint8_t vertical_grid_line_weight = 10, horizontal_grid_line_weight = 10;
  uint32_t vertical_subdivision_color = 0x00FFFF, horizontal_subdivision_color = 0x00FFFF;
  uint8_t vertical_subdivision_weight = 5, horizontal_subdivision_weight = 5;
  uint32_t vertical_tick_mark_color = 0, horizontal_tick_mark_color = 0;
  uint8_t vertical_tick_mark_weight = 10, horizontal_tick_mark_weight = 10;
  uint32_t vertical_sub_tick_mark_color = 0, horizontal_sub_tick_mark_color = 0;
  uint8_t vertical_sub_tick_mark_weight = 10, horizontal_sub_tick_mark_weight = 10;
  // The pending grid settings the property pages share, kept while someone holds them.
  std::weak_ptr<void> prop_sink;
  // Expires with the plane: lets those settings see that their plane is gone.
  std::shared_ptr<const char> lifetime = std::make_shared<const char>(0);

 private:
  bool stale_ = true;
  void draw_lines(const PlaneFrame& frame) const;
};

// Sets the OpenGL colour from red | green << 8 | blue << 16.
void gl_colour(uint32_t colour);

}  // namespace plot3d
