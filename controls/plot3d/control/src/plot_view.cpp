#include "plot3d/plot_view.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace plot3d {
namespace {

constexpr double kMinDepthScale = 0.0001;
constexpr double kMaxDepthScale = 10000.0;
constexpr int kSpinMoveThreshold = 3;

// A degenerate range widens to 0.9 v .. 1.1 v, or -1 .. 1 at 0.
void widen_view_range(float& lo, float& hi) {
  if (lo != hi) return;
  if (lo == 0) {
    lo = -1;
    hi = 1;
  } else {
    const float v = lo;
    lo = std::min(0.9f * v, 1.1f * v);
    hi = std::max(0.9f * v, 1.1f * v);
  }
}

double degrees_of(double radians) { return radians * kDegreesPerRadian; }

}  // namespace

Dir3 multiply_by_rotation(const Mat4& m, const Dir3& v) {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

void PlotView::set_viewport(int32_t width, int32_t height, double dpi) {
  viewport_width = width;
  viewport_height = height;
  if (height > 0) viewport_aspect = static_cast<double>(width) / height;
  if (dpi <= 0) dpi = 96;
  const double d = viewing_distance <= 0 ? 0.0001 : viewing_distance;
  field_of_view = 2 * std::atan((height / dpi) / (2 * d)) * kDegreesPerRadian;
}

void PlotView::set_up_scene(const Extent& scene) {
  Extent box = scene;
  if (!(box.min.x <= box.max.x && box.min.y <= box.max.y && box.min.z <= box.max.z))
    box = Extent::make({-1, -1, -1}, {1, 1, 1});
  for (int a = 0; a < 3; ++a) widen_view_range(box.min[a], box.max[a]);
  for (int a = 0; a < 3; ++a) centre[a] = 0.5f * (box.min[a] + box.max[a]);

  // GL x carries the plot's Y axis, GL y the height, GL z the plot's X axis.
  const double f = flat ? 0.0 : 0.03;
  const double ex = static_cast<double>(box.max.x) - box.min.x;
  const double ey = static_cast<double>(box.max.y) - box.min.y;
  const double ez = static_cast<double>(box.max.z) - box.min.z;
  const double b = 0.5 * (1 + f) * ex, c = 0.5 * 1.03 * ey, a = 0.5 * (1 + f) * ez;
  double r = constrained ? std::sqrt(a * a + b * b + c * c) : std::sqrt(3.0) * std::max({a, b, c});
  if (r == 0 || !std::isfinite(r)) r = 0.0001;
  scene_radius = 1.03 * r;

  // Unconstrained, the box is scaled into a cube whose vertical side is `vertical_scale`
  // percent of the horizontal ones.
  if (constrained) {
    box_scale = {1, 1, 1};
  } else {
    const double m = std::max({ex, ey, ez});
    box_scale = {static_cast<float>(m / ex), static_cast<float>(m / ey * vertical_scale / 100.0),
                 static_cast<float>(m / ez)};
    if (flat) box_scale.y = 1;
  }
  set_up_projection();
  if (flat) {
    // Looking down: eye x is the plot's X (GL z), eye y the plot's Y (GL x).
    window = {box.min.z * box_scale.z, box.max.z * box_scale.z, box.min.x * box_scale.x,
              box.max.x * box_scale.x};
    projection = ortho_matrix(window.left, window.right, window.bottom, window.top, near_plane, far_plane);
  }
  set_up_model_view();
}

void PlotView::set_up_projection() {
  const double aspect = constrained ? viewport_aspect : free_aspect;
  double phi = field_of_view;
  if (aspect <= 1) phi = field_of_view * aspect;
  const double R = scene_radius;
  const double e = R / std::tan(phi / 2 * kViewDegree);
  z_position = (R + e) * depth_scale;
  near_plane = std::max(0.001, (depth_scale - 1) * R + e * depth_scale);
  far_plane = 2 * (near_plane + 2 * R);
  const double t = near_plane * std::tan(field_of_view * M_PI / 360);
  window = {-aspect * t, aspect * t, -t, t};
  projection = slice_projection(window.bottom, window.top);
}

Mat4 PlotView::slice_projection(double bottom, double top) const {
  return perspective && !flat ? frustum_matrix(window.left, window.right, bottom, top, near_plane, far_plane)
                              : ortho_matrix(window.left, window.right, bottom, top, near_plane, far_plane);
}

Mat4 PlotView::eye_rotation() const {
  Mat4 m = translation_matrix(0, 0, -z_position);
  if (flat) {
    m = multiply(m, rotation_matrix(90, 1, 0, 0));
    return multiply(m, rotation_matrix(90, 0, 1, 0));
  }
  m = multiply(m, rotation_matrix(degrees_of(rotation), 0, 1, 0));
  m = multiply(m, rotation_matrix(degrees_of(tilt), 1, 0, 0));
  m = multiply(m, rotation_matrix(degrees_of(twist), 0, 1, 0));
  if (spin_angle != 0) m = multiply(m, rotation_matrix(spin_angle, spin_axis.x, spin_axis.y, spin_axis.z));
  return m;
}

void PlotView::set_up_model_view() {
  Mat4 m = multiply(eye_rotation(), scale_matrix(box_scale.x, box_scale.y, box_scale.z));
  model_view = flat ? multiply(m, translation_matrix(0, -centre.y, 0))
                    : multiply(m, translation_matrix(-centre.x, -centre.y, -centre.z));
}

bool PlotView::press(PixelPoint p, bool zoom_key) {
  if (mode != MouseMode::none || flat) return false;
  mode = zoom_key ? MouseMode::zoom : MouseMode::rotate;
  press_point = current_point = previous_point = p;
  if (mode == MouseMode::rotate && spinning) stop_spin_keeping_rotation();
  dragging = true;
  return true;
}

void PlotView::move(PixelPoint p, bool button_down) {
  if (flat) return;
  if (dragging && !button_down) {
    release(p, false);
    return;
  }
  previous_point = current_point;
  current_point = p;
  if (mode == MouseMode::zoom) zoom(static_cast<float>(previous_point.y - current_point.y));
  else if (mode == MouseMode::rotate) track_rotation();
}

bool PlotView::release(PixelPoint p, bool spin_key) {
  if (!flat && dragging) {
    current_point = p;
    if (mode == MouseMode::rotate && !(p == press_point)) {
      spin_angle = spin_step;
      const double dx = p.x - previous_point.x, dy = p.y - previous_point.y;
      if (spin_key && std::hypot(dx, dy) > kSpinMoveThreshold) {
        track_rotation();
        spinning = true;
      }
      if (!spinning) {
        build_and_fold();
        spin_angle = spin_step = 0;
      }
    }
  }
  dragging = false;
  mode = MouseMode::none;
  return spinning;
}

void PlotView::zoom(float pixels) {
  if (viewport_height == 0) viewport_height = 1;
  depth_scale += depth_scale * pixels / viewport_height;
  depth_scale = std::clamp(depth_scale, kMinDepthScale, kMaxDepthScale);
  set_up_projection();
  build_and_fold();
  spin_angle = 0;
}

void PlotView::wheel(int32_t delta) {
  mode = MouseMode::none;
  // One notch of 120 is 20 pixels, in single precision as the message gives it.
  zoom(static_cast<float>(delta) * 0.008333334f * 20.0f);
}

void PlotView::end_frame() {
  if (!spinning || (dragging && mode == MouseMode::rotate)) return;
  spin_angle += spin_step;
  while (spin_angle > 360) spin_angle -= 360;
}

void PlotView::track_rotation() {
  const double W = viewport_width > 0 ? viewport_width : 1;
  const double H = viewport_height > 0 ? viewport_height : 1;
  const double Z = z_position;
  auto sphere = [&](PixelPoint q) {
    return normalised(Dir3{(q.x / W - 0.5) * Z, -(q.y / H - 0.5) * Z, Z});
  };
  const Dir3 vp = sphere(press_point), vq = sphere(current_point);
  const Dir3 axis = normalised(cross(vp, vq));
  const double lp = length(vp), lq = length(vq);
  double angle = 0;
  if (lp > 0 && lq > 0) angle = std::acos(std::min(1.0, dot(vp, vq) / (lp * lq))) * kDegreesPerRadian;
  spin_step = spin_angle = angle;
  spin_axis = to_model_space(axis);
}

Dir3 PlotView::to_model_space(const Dir3& v) const {
  const Mat4& m = orientation;
  const Dir3 r{m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3], m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7],
               m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11]};
  if (std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z)) return r;
  return v;
}

void PlotView::build_and_fold() {
  Mat4 m = translation_matrix(0, 0, -z_position);
  if (flat) {
    m = multiply(m, rotation_matrix(90, 1, 0, 0));
    m = multiply(m, rotation_matrix(90, 0, 1, 0));
  } else {
    m = multiply(m, rotation_matrix(degrees_of(rotation), 0, 1, 0));
    m = multiply(m, rotation_matrix(degrees_of(tilt), 1, 0, 0));
    m = multiply(m, rotation_matrix(degrees_of(twist), 0, 1, 0));
  }
  m = multiply(m, rotation_matrix(spin_angle, spin_axis.x, spin_axis.y, spin_axis.z));
  orientation = m;
  fold_orientation();
}

void PlotView::fold_orientation() {
  const Mat4& m = orientation;
  const Dir3 X{m[0], m[1], m[2]}, Y{m[4], m[5], m[6]};
  const Dir3 up{0, 1, 0}, k{0, 0, 1};
  tilt = std::atan2(length(cross(up, Y)), dot(up, Y));
  const Dir3 w{Y.x, 0, Y.z};
  const Dir3 kw = cross(k, w);
  rotation = std::atan2(length(kw), dot(k, w));
  if (dot(kw, up) < 0) rotation = 2 * M_PI - rotation;
  const Dir3 g = multiply_by_rotation(rotation_matrix(degrees_of(rotation), 0, 1, 0), {1, 0, 0});
  const Dir3 gx = cross(g, X);
  twist = std::atan2(length(gx), dot(g, X));
  if (dot(gx, Y) < 0) twist = 2 * M_PI - twist;
  modified = true;
}

void PlotView::stop_spin_keeping_rotation() {
  build_and_fold();
  spin_angle = spin_step = 0;
  spinning = false;
}

}  // namespace plot3d
