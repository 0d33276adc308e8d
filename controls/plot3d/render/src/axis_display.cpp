#include "plot3d/axis_display.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "plot3d/axes_box.h"
#include "plot3d/gl_font.h"
#include "plot3d/scene_text.h"

namespace plot3d {

int tick_label_digits(double a, double s) {
  if (a == 0 || !std::isfinite(a) || !std::isfinite(s)) return 3;
  const int ea = static_cast<int>(std::floor(std::log10(std::fabs(a))));
  const int es = s == 0 ? ea : static_cast<int>(std::floor(std::log10(std::fabs(s))));
  int n = std::abs(ea - es);
  if (ea < 0) n += 1;
  const double m = std::fabs(a);
  if ((0.0001 < m && m < 0.1) || (m <= 0.0001 && 0.0001 - m < 2.220446049250313e-16)) n += -ea;
  return std::clamp(n, 2, 13);
}

int zero_tick_index(double hi, double lo, double s) {
  if (hi <= lo) return -1;
  if (lo == 0) return 0;
  if (s == 0) return -1;
  const double r = std::remainder(lo, s);
  const double k = std::nearbyint(lo / s);
  if (std::fabs(r / lo) < 1e-14 && k <= 0 && k > -2147483647.0) return static_cast<int>(-k);
  return -1;
}

double tick_value(double lo, double hi, int n, int i) {
  const double v = n > 1 ? (hi - lo) / (n - 1) : 0.0;
  return i == zero_tick_index(hi, lo, v) ? 0.0 : lo + i * v;
}

void measure_tick_labels(Axis& a, const GlFont* font) {
  const GlFont pixels;
  const GlFont& f = font ? *font : pixels;
  a.max_label_width = a.max_label_height = 0;
  a.first_label_size = a.last_label_size = {0, 0};
  a.labels_have_exponent = false;
  const int n = a.ticks_in_force();
  const double v = n > 1 ? (a.tick_max - a.tick_min) / (n - 1) : 0.0;
  const TextExtent first = measure_scene_text(format_scene_number(a.tick_min, tick_label_digits(a.tick_min, v)), f);
  const TextExtent last = measure_scene_text(format_scene_number(a.tick_max, tick_label_digits(a.tick_max, v)), f);
  a.first_label_size = {first.width, first.height};
  a.last_label_size = {last.width, last.height};
  if (!a.numbered) return;
  for (int i = 0; i < n; ++i) {
    const double value = tick_value(a.tick_min, a.tick_max, n, i);
    const std::string text = format_scene_number(value, tick_label_digits(value, v));
    const TextExtent e = measure_scene_text(text, f);
    a.max_label_width = std::max(a.max_label_width, e.width);
    a.max_label_height = std::max(a.max_label_height, e.height);
    if (text.find(kSuperscriptOn) != std::string::npos) a.labels_have_exponent = true;
  }
}

double flat_exponent_shift(const Axis& x_axis, const Axis& y_axis, int viewport_height, float device_scale,
                           const GlFont* font) {
  const int h = std::max(x_axis.first_label_size[1], x_axis.last_label_size[1]);
  const double room = viewport_height - (h != 0 ? device_scale * 10.0 + h : 1.0);
  if (room <= 0) return 0;
  // The pixel font draws superscripts at full size: a superscript glyph is as tall as any other.
  return y_axis.raw_length() / room * ((font ? font->superscript_size() : GlFont::kHeight) * 0.5);
}

namespace axis_display_geometry {

using P = std::array<double, 3>;

P sub(const P& a, const P& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(const P& a, const P& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
P cross(const P& a, const P& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// The unit vector, or zero for a zero vector.
P unit(const P& a) {
  const double n = std::sqrt(dot(a, a));
  return n > 0 ? P{a[0] / n, a[1] / n, a[2] / n} : P{0, 0, 0};
}

// Window position of a scene point under the given matrices (column order) and viewport.
std::array<double, 2> project_with(const double* mv, const double* pr, const GLint* vp, const P& p) {
  double e[4], c[4];
  for (int r = 0; r < 4; ++r) e[r] = mv[r] * p[0] + mv[4 + r] * p[1] + mv[8 + r] * p[2] + mv[12 + r];
  for (int r = 0; r < 4; ++r) c[r] = pr[r] * e[0] + pr[4 + r] * e[1] + pr[8 + r] * e[2] + pr[12 + r] * e[3];
  const double w = c[3] != 0 ? c[3] : 1;
  return {vp[0] + (c[0] / w + 1) * vp[2] / 2, vp[1] + (c[1] / w + 1) * vp[3] / 2};
}

// Window position of a scene point under the current matrices and viewport.
std::array<double, 2> project(const P& p) {
  GLdouble mv[16], pr[16];
  GLint vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  return project_with(mv, pr, vp, p);
}

// Text alignment that puts the number beyond the tick mark's outer end as seen on screen.
int alignment_for(const P& p0, const P& d) {
  const auto a = project(p0);
  const auto b = project({p0[0] + d[0], p0[1] + d[1], p0[2] + d[2]});
  if (std::fabs(a[1] - b[1]) > std::fabs(a[0] - b[0])) return a[1] > b[1] ? kTextCenter | kTextTop : kTextCenter | kTextBottom;
  return a[0] >= b[0] ? kTextBaseline | kTextRight : kTextBaseline | kTextLeft;
}

// Where the title goes: the axis line, the tick offset and the numbers' shift and alignment.
struct TitlePlacement {
  P p0, p1, d;
  double shift = 0;
  int align = 0;
};

// The title's up direction: across the axis as seen from the eye, snapped to a box direction
// and turned away from the box.
P title_up(const Axis& a, const AxesBox& box, const BoxFrame& frame, const P& along, const P& middle, const P& ranges) {
  const auto& m = frame.view;
  const P eye = unit({m[2], m[6], m[10]});
  P u = along == eye ? P{1, 0, 0} : unit(cross(along, eye));
  // Zero the smaller of the two components across the axis; on a tie z (Y, Z axes) or x (X axis).
  const auto zero_smaller = [&u](size_t i, size_t j, bool i_on_tie) {
    const double ai = std::fabs(u[i]), aj = std::fabs(u[j]);
    u[ai < aj || (ai == aj && i_on_tie) ? i : j] = 0;
  };
  if (a.kind == kAxisKindY) zero_smaller(1, 2, false);
  else if (a.kind == kAxisKindZ) zero_smaller(0, 2, false);
  else zero_smaller(0, 1, true);
  u = unit(u);
  if (u == P{0, 0, 0}) u = {0, 0, 1};
  const bool outward = box.axes_style == kPerimeterAxes && !frame.flat_view;
  if (outward ? dot(u, unit(middle)) < 0 : dot(u, unit(ranges)) > 0) u = {-u[0], -u[1], -u[2]};
  return u;
}

// Draws the title flat in a box face, reading along the axis at a constant size on the screen.
void draw_title(const Axis& a, const AxesBox& box, const BoxFrame& frame, const TitlePlacement& t) {
  constexpr double kTiny = 1.1754944e-38;
  const auto nonzero = [](double v) { return v != 0 ? v : kTiny; };
  const double rx = nonzero(box.y_axis.raw_length()), ry = nonzero(box.z_axis.raw_length()),
               rz = nonzero(box.x_axis.raw_length());
  const bool flat = frame.flat_view;
  const double k = frame.text_height;
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  const double aspect = vp[2] != 0 ? static_cast<double>(vp[3]) / vp[2] : 1.0;

  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDisable(GL_TEXTURE_2D);
  glPushMatrix();
  P up0{};
  switch (a.kind) {
    case kAxisKindY: up0 = {0, 0, -1}; break;
    case kAxisKindZ: up0 = {-1, 0, 0}; break;
    default: up0 = {1, 0, 0};
  }
  const P along = unit(sub(t.p1, t.p0));
  P middle{(t.p0[0] + t.p1[0]) / 2, (t.p0[1] + t.p1[1]) / 2, (t.p0[2] + t.p1[2]) / 2};
  if (a.numbered) middle = {middle[0] + t.d[0] - t.shift, middle[1] + t.d[1], middle[2] + t.d[2]};
  glTranslated(middle[0], middle[1], middle[2]);

  std::array<double, 3> f{1, 1, 1};
  if (!frame.constrained)
    for (size_t i = 0; i < 3; ++i) f[i] = 1.0 / nonzero(box.scale[i]);
  if (a.kind == kAxisKindY && flat) f[0] = f[0] / aspect * rx / rz;
  glScaled(f[0] * k, f[1] * k, f[2] * k);

  const P up = title_up(a, box, frame, along, middle, {rx, ry, rz});
  const P turn = cross(up0, up);
  bool same = true;
  for (size_t i = 0; i < 3; ++i) same = same && ((turn[i] > 0) == (along[i] > 0));
  const double theta = std::acos(std::clamp(dot(up, up0), -1.0, 1.0)) * 180.0 / std::numbers::pi;
  if (theta != 0) glRotated(same ? theta : -theta, along[0], along[1], along[2]);
  switch (a.kind) {
    case kAxisKindY: glRotated(-90, 1, 0, 0); break;
    case kAxisKindZ: glRotated(90, 0, 0, 1); break;
    default:
      glRotated(-90, 1, 0, 0);
      glRotated(-90, 0, 0, 1);
  }

  // Constant size on the screen: undo the pixels per scene unit of the projection.
  GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, pr[16];
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  const double reach = std::max({rx, ry, rz}) > kTiny ? std::max({rx, ry, rz}) : 1.0;
  const double dist = frame.viewing_distance;
  const auto w0 = project_with(identity, pr, vp, {0, 0, -dist});
  const auto w1 = project_with(identity, pr, vp, {reach, reach, -dist});
  double px = std::fabs(w1[0] - w0[0]) / reach, py = std::fabs(w1[1] - w0[1]) / reach;
  if (px == 0) px = 1;
  if (py == 0) py = 1;
  if (a.kind == kAxisKindY && flat) py = py / aspect * rx / rz;
  if (px != 1 || py != 1) glScaled(1 / px, 1 / py, 1);

  double gap = 0.5;
  if (a.numbered) {
    const bool beside = (t.align & kTextBaseline) == kTextBaseline;
    gap = (beside ? a.max_label_width : a.max_label_height) / k + 0.5;
  }
  glTranslated(0, gap, 0);

  // Readability: never mirrored or upside down on the screen.
  const auto o = project({0, 0, 0}), top = project({0, 1, 0}), right = project({1, 0, 0});
  const double sx = o[0] >= right[0] ? -1 : 1;
  double sy = 1;
  if (std::fabs(o[0] - top[0]) >= std::fabs(o[1] - top[1])) {
    const bool c = o[1] >= right[1];
    const bool c2 = o[0] <= right[0] ? c : !c;
    sy = (c2 && o[0] > top[0]) || (!c2 && o[0] < top[0]) ? -1 : 1;
  } else {
    sy = o[1] >= top[1] ? -1 : 1;
  }
  if (sx < 0 || sy < 0) {
    constexpr double kQuarter = 0.25;  // a quarter of the glyph height (1)
    glTranslated(0, kQuarter, 0);
    glScaled(sx, sy, 1);
    glTranslated(0, -kQuarter, 0);
  }
  frame.label_font->draw_title(a.label);
  glPopMatrix();
  glPopAttrib();
}

}  // namespace axis_display_geometry

void build_axis_list(Axis& a, const AxisDrawContext& dc) {
  using axis_display_geometry::P;
  const AxesBox& box = *dc.box;
  const BoxFrame& frame = *dc.frame;
  const bool flat = frame.flat_view;
  if ((a.kind == kAxisKindZ && flat) || (box.axes_style == kNoAxes && !flat)) {
    if (glIsList(a.list_name)) glDeleteLists(a.list_name, 1);
    return;
  }
  if (glIsList(a.list_name) && !a.numbered && !a.show_label) return;

  const Axis& ya = box.y_axis;
  const Axis& za = box.z_axis;
  const Axis& xa = box.x_axis;
  const double mx = flat ? 0 : 0.03 * ya.raw_length();
  const double my = 0.03 * za.raw_length();
  const double mz = flat ? 0 : 0.03 * xa.raw_length();
  double tx = 0.05 * (ya.tick_max - ya.tick_min);
  double tz = 0.05 * (xa.tick_max - xa.tick_min);
  if (flat) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    const double h = vp[3] - a.max_label_height - 10, w = vp[2] - a.max_label_width - 10;
    if (a.kind == kAxisKindX && h > 0) tx = (ya.tick_max - ya.tick_min) / h * frame.device_scale * 7;
    if (a.kind == kAxisKindY && w > 0) tz = (xa.tick_max - xa.tick_min) / w * frame.device_scale * 7;
  }
  const double xlo = ya.raw_min() - mx, xhi = ya.raw_max() + mx;
  const double ylo = za.raw_min() - my, yhi = za.raw_max() + my;
  const double zlo = xa.raw_min() - mz, zhi = xa.raw_max() + mz;
  const double lo = a.raw_min(), hi = a.raw_max();
  const int e = a.edge < 0 ? 0 : a.edge;
  const double y = e >= 4 && e <= 7 ? yhi : ylo;
  P p0{}, p1{}, q0{}, q1{}, d{};
  switch (e < 8 ? e % 4 : e) {
    case 0: p0 = {lo - mx, y, zlo}; p1 = {hi + mx, y, zlo}; q0 = {a.tick_min, y, zlo}; q1 = {a.tick_max, y, zlo}; d = {0, 0, -tz}; break;
    case 1: p0 = {xhi, y, lo - mz}; p1 = {xhi, y, hi + mz}; q0 = {xhi, y, a.tick_min}; q1 = {xhi, y, a.tick_max}; d = {tx, 0, 0}; break;
    case 2: p0 = {lo - mx, y, zhi}; p1 = {hi + mx, y, zhi}; q0 = {a.tick_min, y, zhi}; q1 = {a.tick_max, y, zhi}; d = {0, 0, tz}; break;
    case 3: p0 = {xlo, y, lo - mz}; p1 = {xlo, y, hi + mz}; q0 = {xlo, y, a.tick_min}; q1 = {xlo, y, a.tick_max}; d = {-tx, 0, 0}; break;
    default: {
      const double x = e == 8 || e == 11 ? xlo : xhi;
      const double z = e == 8 || e == 9 ? zlo : zhi;
      p0 = {x, lo - my, z};
      p1 = {x, hi + my, z};
      q0 = {x, a.tick_min, z};
      q1 = {x, a.tick_max, z};
      d = box.z_ticks_along_x ? P{x == xlo ? -tx : tx, 0, 0} : P{0, 0, z == zlo ? -tz : tz};
    }
  }

  double sx = 0;
  if (flat && (e == 3 || e == 7) && a.labels_have_exponent) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    sx = flat_exponent_shift(a, ya, vp[3], frame.device_scale, frame.number_font);
  }

  const int n = a.ticks_in_force();
  const int align = a.numbered ? axis_display_geometry::alignment_for(p0, d) : 0;
  glNewList(a.list_name, GL_COMPILE_AND_EXECUTE);
  glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_LINE_BIT);
  gl_colour(a.axis_color);
  glLineWidth(static_cast<float>(a.axis_weight * 0.1 * frame.device_scale));
  if (p0 != p1) {
    glBegin(GL_LINES);
    glVertex3d(p0[0], p0[1], p0[2]);
    glVertex3d(p1[0], p1[1], p1[2]);
    glEnd();
  }
  if (a.numbered && n > 0) {
    const double v = n > 1 ? (a.tick_max - a.tick_min) / (n - 1) : 0.0;
    for (int i = 0; i < n; ++i) {
      const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
      const P tp{q0[0] + t * (q1[0] - q0[0]), q0[1] + t * (q1[1] - q0[1]), q0[2] + t * (q1[2] - q0[2])};
      const P ep{tp[0] + d[0], tp[1] + d[1], tp[2] + d[2]};
      if (frame.number_font) {
        const double value = tick_value(a.tick_min, a.tick_max, n, i);
        const SceneText label(value, {float(ep[0] - sx), float(ep[1]), float(ep[2])}, align,
                              tick_label_digits(value, v));
        label.draw(*frame.number_font);
      }
      glBegin(GL_LINES);
      glVertex3d(tp[0], tp[1], tp[2]);
      glVertex3d(ep[0], ep[1], ep[2]);
      glEnd();
    }
    measure_tick_labels(a, frame.number_font);
  }
  if (frame.label_font && a.show_label) axis_display_geometry::draw_title(a, box, frame, {p0, p1, d, sx, align});
  glPopAttrib();
  glEndList();
}

}  // namespace plot3d
