// The 3-D plot's view: the viewport and field of view, the scene radius, the projection and
// model-view matrices, and the mouse's trackball rotation, zoom and spin as operations on the
// view angles. Plain code: the drawing loads the matrices it computes.
#pragma once

#include <cstdint>

#include "plot3d/plot_model.h"
#include "plot3d/view_matrix.h"

namespace plot3d {

enum class MouseMode : int32_t { none = 0, zoom = 2, rotate = 3 };

// The projection window at the near plane.
struct ViewWindow {
  double left = -1, right = 1, bottom = -1, top = 1;
};

struct PixelPoint {
  int32_t x = 0, y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

class PlotView {
 public:
  // View angles in radians (the properties show degrees).
  double tilt = 35 * kViewDegree;
  double rotation = 0;
  double twist = 10 * kViewDegree;
  double z_position = 3.0;
  double depth_scale = 1.0;  // the automation property Radius is its reciprocal
  double field_of_view = 20.0;
  double viewport_aspect = 1.0;
  double free_aspect = 1.0;
  double near_plane = 0.1, far_plane = 1000.0;
  double scene_radius = 0;
  int16_t viewing_distance = 18;
  int16_t vertical_scale = 100;  // percent of the horizontal axes' length
  bool perspective = false;
  bool constrained = false;
  bool flat = false;  // all models contour plots or vector fields

  // Spin: an extra rotation about an axis (model space) on top of the angles.
  Dir3 spin_axis{1, 0, 0};
  double spin_step = 1.0;
  double spin_angle = 0;
  Mat4 orientation = identity_matrix();

  int32_t viewport_width = 0, viewport_height = 0;
  MouseMode mode = MouseMode::none;
  bool dragging = false;
  bool spinning = false;
  bool modified = false;
  PixelPoint press_point, current_point, previous_point;

  // Scene set-up results.
  Vec3 centre;
  Vec3 box_scale{1, 1, 1};
  Mat4 projection = identity_matrix();
  Mat4 model_view = identity_matrix();
  ViewWindow window;

  // Stores the viewport; the field of view follows from its height at `dpi` (0: 96) seen from
  // the viewing distance in inches.
  void set_viewport(int32_t width, int32_t height, double dpi = 0);
  // Centre, radius, box scale, projection and model-view for a scene box (drawing
  // coordinates); an empty or degenerate box is widened as the scene bounds are.
  void set_up_scene(const Extent& box);
  // The projection from the scene radius; ZPosition, near and far follow the depth scale.
  void set_up_projection();
  // The rotation part of the model-view: eye translation, the angles (or the flat view's
  // fixed turn) and the spin.
  Mat4 eye_rotation() const;
  void set_up_model_view();
  // The projection of a horizontal slice of the window [bottom, top] (banded rendering).
  Mat4 slice_projection(double bottom, double top) const;

  // Mouse. `press` answers whether a drag began (never in the flat view); `zoom_key` is Ctrl.
  bool press(PixelPoint p, bool zoom_key);
  void move(PixelPoint p, bool button_down);
  // Ends a drag; with `spin_key` (Shift) and a last move longer than 3 pixels the plot keeps
  // spinning. Answers whether it spins.
  bool release(PixelPoint p, bool spin_key);
  void zoom(float pixels);
  void wheel(int32_t delta);
  // After each drawn frame: a spinning plot turns by the spin step.
  void end_frame();

  void track_rotation();
  void fold_orientation();
  Dir3 to_model_space(const Dir3& v) const;

 private:
  void build_and_fold();
  void stop_spin_keeping_rotation();
};

// v' = the rotation part of m applied to v.
Dir3 multiply_by_rotation(const Mat4& m, const Dir3& v);

}  // namespace plot3d
