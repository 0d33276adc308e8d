#include "plot3d/axes_box.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "plot3d/axis_display.h"
#include "plot3d/nice_scale.h"

namespace plot3d {

namespace axes_box_ticks {

// A count from a double, kept inside the int range (NaN gives 1).
int bounded_count(double v) {
  if (!(v >= 0)) return 1;
  return v > 1e9 ? 1000000000 : static_cast<int>(v);
}

}  // namespace axes_box_ticks

TickScale axis_tick_scale(double lo, double hi, int wanted) {
  if (wanted == 0) wanted = 5;
  TickScale s;
  // A reversed range is scaled as the same range in order; a range that is not finite (or too
  // wide for a double) gets one tick at its low end, or at 0.
  if (lo > hi) std::swap(lo, hi);
  if (!std::isfinite(hi - lo)) hi = lo = std::isfinite(lo) ? lo : std::isfinite(hi) ? hi : 0.0;
  if (lo == hi) {
    s.step = 1;
    s.total = s.inside = 1;
    s.graph_lo = s.graph_hi = s.first = s.last = lo;
    return s;
  }
  // Fewer than two wanted ticks would divide by zero or step backwards.
  const int intervals = std::max(wanted - 1, 1);
  const double range = nice_number(hi - lo, false);
  s.step = nice_number(range / intervals, true);
  s.graph_lo = std::floor(lo / s.step) * s.step;
  s.graph_hi = std::ceil(hi / s.step) * s.step;
  const double span = s.graph_hi - s.graph_lo;
  bool have_first = false, have_last = false;
  double t = 0;
  for (int i = 0; t < span + s.step / 2; t = ++i * s.step) {
    if (!have_first && t >= lo - s.graph_lo) {
      s.first = s.graph_lo + t;
      have_first = true;
    }
    if (t == hi - s.graph_lo) {
      s.last = s.graph_lo + t;
      have_last = true;
      break;
    }
    if (t > hi - s.graph_lo) {
      s.last = s.graph_lo + t - s.step;
      have_last = true;
      break;
    }
  }
  if (!have_last) s.last = s.graph_lo + t - s.step;
  s.total = axes_box_ticks::bounded_count(span / s.step + 0.5) + 1;
  s.inside = axes_box_ticks::bounded_count((s.last - s.first) / s.step + 0.5) + 1;
  return s;
}

void Axis::compute_nice_scale() {
  const TickScale s = axis_tick_scale(raw_min(), raw_max(), auto_grid ? 5 : num_grids);
  tick_min = s.first;
  tick_max = s.last;
  tick_count = static_cast<int16_t>(std::clamp(s.inside, 2, 32767));
}

void Axis::compute_raw_scale() {
  tick_min = raw_min();
  tick_max = raw_max();
}

AxisEdges choose_axis_edges(const std::array<double, 16>& m, int style, bool flat_view) {
  AxisEdges e;
  if (style != kPerimeterAxes || flat_view) return e;
  const int i = 4 * (m[10] >= 0) + 2 * (m[2] >= 0) +
                (((m[8] + m[10]) * 0.70710677 >= 0) != ((m[2] + m[0]) * 0.70710677 >= 0));
  static constexpr int kEntry[8] = {4, 5, 3, 2, 7, 6, 0, 1};
  static constexpr int kEdges[8][3] = {{1, 2, 11}, {1, 2, 9}, {1, 0, 10}, {1, 0, 8},
                                       {3, 0, 9},  {3, 0, 11}, {3, 2, 8}, {3, 2, 10}};
  const int entry = kEntry[i];
  e.x = kEdges[entry][0];
  e.y = kEdges[entry][1];
  e.z = kEdges[entry][2];
  if (m[6] < 0) {
    e.x += 4;
    e.y += 4;
  }
  e.z_ticks_along_x = m[6] >= 0 && (entry == 0 || entry == 3 || entry == 4 || entry == 7);
  return e;
}

AxesBox::AxesBox() : xy_plane(0), xz_plane(2), yz_plane(1) {
  z_axis.kind = kAxisKindZ;
  z_axis.list_name = 19;
  y_axis.kind = kAxisKindY;
  y_axis.list_name = 18;
  x_axis.kind = kAxisKindX;
  x_axis.list_name = 20;
}

BoxLimits AxesBox::limits(bool flat_view) const {
  BoxLimits b;
  for (int k = 0; k < 3; ++k) {
    const Axis& a = axis_of_kind(k);
    const double f = k == kAxisKindZ || !flat_view ? 0.03 : 0.0;
    const double m = f * a.raw_length();
    b.lo[static_cast<size_t>(k)] = a.raw_min() - m;
    b.hi[static_cast<size_t>(k)] = a.raw_max() + m;
  }
  return b;
}

std::array<float, 3> AxesBox::compute_scale(const BoxFrame& frame) const {
  if (frame.constrained || frame.flat_view) return {1, 1, 1};
  const double v = frame.vertical_scale * 0.01;
  const double rx = y_axis.raw_length(), ry = z_axis.raw_length(), rz = x_axis.raw_length();
  auto ratio = [](double r, double len, double none) { return len != 0 ? r / len : none; };
  if (frame.uniform_bars) {
    const double r = ry > rz ? ry : rz;
    const auto xz = static_cast<float>(ratio(r, rz, 1));
    return {xz, static_cast<float>(v * ratio(r, ry, 1)), xz};
  }
  const double r = std::max({rx, ry, rz});
  return {static_cast<float>(ratio(r, rx, 1)), static_cast<float>(v * ratio(r, ry, 1)),
          static_cast<float>(ratio(r, rz, 1))};
}

void AxesBox::delete_lists() {
  for (uint32_t list : {kPlaneFillList, kBoxList, y_axis.list_name, z_axis.list_name, x_axis.list_name})
    if (glIsList(list)) glDeleteLists(list, 1);
  xy_plane.delete_lists();
  yz_plane.delete_lists();
  xz_plane.delete_lists();
  box_lists_stale_ = true;
}

void AxesBox::invalidate() {
  all_stale_ = true;
  box_lists_stale_ = true;
  xy_plane.invalidate();
  yz_plane.invalidate();
  xz_plane.invalidate();
}

void AxesBox::prepare(const BoxFrame& frame) {
  std::array<double, 30> sig{};
  size_t k = 0;
  for (const Axis* a : {&y_axis, &z_axis, &x_axis}) {
    for (double v : {a->raw_min(), a->raw_max(), a->tick_min, a->tick_max, double(a->ticks_in_force()),
                     double(a->num_subdivisions), double(a->axis_color), double(a->axis_weight)})
      sig[k++] = v;
  }
  for (double v : {double(frame.flat_view), double(frame.show_border), double(frame.border_colour),
                   double(box_colour), double(show_box), double(frame.device_scale)})
    sig[k++] = v;
  if (sig != signature_) {
    signature_ = sig;
    invalidate();
  }
  if (all_stale_) {
    for (uint32_t list : {y_axis.list_name, z_axis.list_name, x_axis.list_name})
      if (glIsList(list)) glDeleteLists(list, 1);
    all_stale_ = false;
  }
  flat_ = frame.flat_view;
  const AxisEdges edges = choose_axis_edges(frame.view, axes_style, frame.flat_view);
  x_axis.edge = edges.x;
  y_axis.edge = edges.y;
  z_axis.edge = edges.z;
  z_ticks_along_x = edges.z_ticks_along_x;

  const auto& m = frame.view;
  xy_plane.set_up(&x_axis, &y_axis, &z_axis, m[6] < 0);
  yz_plane.set_up(&y_axis, &z_axis, &x_axis, m[10] < 0);
  xz_plane.set_up(&z_axis, &x_axis, &y_axis, m[2] < 0);
  scale = compute_scale(frame);

  AxisDrawContext dc{this, &frame};
  build_axis_list(y_axis, dc);
  build_axis_list(z_axis, dc);
  build_axis_list(x_axis, dc);

  const PlaneFrame pf{frame.flat_view, frame.show_border, frame.border_colour, box_colour, frame.device_scale};
  xy_plane.build(pf);
  if (frame.flat_view) {
    yz_plane.delete_lists();
    xz_plane.delete_lists();
  } else {
    yz_plane.build(pf);
    xz_plane.build(pf);
  }

  if (box_lists_stale_) {
    if (glIsList(kPlaneFillList)) glDeleteLists(kPlaneFillList, 1);
    if (glIsList(kBoxList)) glDeleteLists(kBoxList, 1);
    box_lists_stale_ = false;
  }
  if (!glIsList(kPlaneFillList)) {
    glNewList(kPlaneFillList, GL_COMPILE);
    glPushMatrix();
    glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glPolygonOffset(1.0f, 1.0f);
    xy_plane.draw_fill();
    if (!frame.flat_view) {
      yz_plane.draw_fill();
      xz_plane.draw_fill();
    }
    glPopAttrib();
    glPopMatrix();
    glEndList();
  }
  if (!glIsList(kBoxList)) {
    const BoxLimits b = limits(frame.flat_view);
    glNewList(kBoxList, GL_COMPILE);
    glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT | GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    if (show_box) {
      gl_colour(box_colour);
      const double xs[4] = {b.lo[0], b.hi[0], b.hi[0], b.lo[0]};
      const double zs[4] = {b.lo[2], b.lo[2], b.hi[2], b.hi[2]};
      for (double y : {b.lo[1], b.hi[1]}) {
        glBegin(GL_LINE_LOOP);
        for (int i = 0; i < 4; ++i) glVertex3d(xs[i], y, zs[i]);
        glEnd();
      }
      glBegin(GL_LINES);
      for (int i = 0; i < 4; ++i) {
        glVertex3d(xs[i], b.lo[1], zs[i]);
        glVertex3d(xs[i], b.hi[1], zs[i]);
      }
      glEnd();
    }
    glDepthMask(GL_FALSE);
    xy_plane.call_grid_list(pf);
    if (!frame.flat_view) {
      yz_plane.call_grid_list(pf);
      xz_plane.call_grid_list(pf);
    }
    glDepthMask(GL_TRUE);
    glPopAttrib();
    glEndList();
  }
}

void AxesBox::call_plane_fills() const {
  if (glIsList(kPlaneFillList)) glCallList(kPlaneFillList);
}

void AxesBox::call_box_list() const {
  if (!glIsList(kBoxList)) return;
  glEnableClientState(GL_VERTEX_ARRAY);
  glCallList(kBoxList);
  glDisableClientState(GL_VERTEX_ARRAY);
}

bool AxesBox::on_plane_face(const Axis& a, const BackPlane& p1, const BackPlane& p2) const {
  return p1.edge_on_face(a.edge) || p2.edge_on_face(a.edge);
}

void AxesBox::draw_axes(bool on_plane) const {
  if (axes_style == kNoAxes && !flat_) return;
  glPushAttrib(GL_LIGHTING_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT);
  glDepthMask(GL_FALSE);
  glDisable(GL_LIGHTING);
  const std::pair<const Axis*, std::array<const BackPlane*, 2>> order[3] = {
      {&y_axis, {&xy_plane, &xz_plane}}, {&z_axis, {&xy_plane, &yz_plane}}, {&x_axis, {&yz_plane, &xz_plane}}};
  for (const auto& [axis, planes] : order) {
    if (on_plane_face(*axis, *planes[0], *planes[1]) == on_plane && glIsList(axis->list_name))
      glCallList(axis->list_name);
  }
  glDepthMask(GL_TRUE);
  glPopAttrib();
}

}  // namespace plot3d
