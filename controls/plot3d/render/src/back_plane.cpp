#include "plot3d/back_plane.h"

#include <GL/gl.h>

#include "plot3d/axes_box.h"

namespace plot3d {

void gl_colour(uint32_t colour) {
  glColor3ub(static_cast<GLubyte>(colour & 0xFF), static_cast<GLubyte>((colour >> 8) & 0xFF),
             static_cast<GLubyte>((colour >> 16) & 0xFF));
}

namespace back_plane_geometry {

double line_fraction(int type, bool flat) { return type == 2 || !flat ? 0.03 : 0.0; }
double place_fraction(int type, bool flat) { return type == 0 || !flat ? 0.03 : 0.0; }

void vertex(int coordinate_a, double a, int coordinate_b, double b, int normal, double depth) {
  std::array<double, 3> p{};
  p[static_cast<size_t>(coordinate_a)] = a;
  p[static_cast<size_t>(coordinate_b)] = b;
  p[static_cast<size_t>(normal)] = depth;
  glVertex3d(p[0], p[1], p[2]);
}

// The step between an axis's ticks in force, 0 with one tick.
double tick_step(const Axis& a) {
  const int n = a.ticks_in_force();
  return n > 1 ? (a.tick_max - a.tick_min) / (n - 1) : 0.0;
}

}  // namespace back_plane_geometry

void BackPlane::set_type(int t) {
  type = t < 0 || t > 2 ? 0 : t;
  const uint32_t base = 6 + 4 * static_cast<uint32_t>(type);
  grid_list = base;
  fill_list = base + 1;
  place_list = base + 2;
  limit_list = base + 3;
}

void BackPlane::delete_lists() {
  for (uint32_t list : {place_list, limit_list, grid_list, fill_list})
    if (glIsList(list)) glDeleteLists(list, 1);
}

void BackPlane::set_up(const Axis* first, const Axis* second, const Axis* normal, bool high) {
  if (first == first_axis && second == second_axis && normal == normal_axis && high == high_side) return;
  first_axis = first;
  second_axis = second;
  normal_axis = normal;
  high_side = high;
  stale_ = true;
}

double BackPlane::place(bool flat_view) const {
  const double r = normal_axis->raw_length();
  const double f = back_plane_geometry::place_fraction(type, flat_view);
  return high_side ? normal_axis->raw_max() + f * r : normal_axis->raw_min() - f * r;
}

double BackPlane::line_depth(bool flat_view) const {
  const double r = normal_axis->raw_length();
  const double f = back_plane_geometry::line_fraction(type, flat_view);
  return high_side ? normal_axis->raw_max() + 0.9 * f * r : normal_axis->raw_min() - 0.9 * f * r;
}

std::array<std::array<double, 3>, 4> BackPlane::corners(double depth, bool flat_view) const {
  const double f = back_plane_geometry::line_fraction(type, flat_view);
  const double a_lo = first_axis->raw_min() - f * first_axis->raw_length();
  const double a_hi = first_axis->raw_max() + f * first_axis->raw_length();
  const double b_lo = second_axis->raw_min() - f * second_axis->raw_length();
  const double b_hi = second_axis->raw_max() + f * second_axis->raw_length();
  const auto ca = static_cast<size_t>(first_axis->kind), cb = static_cast<size_t>(second_axis->kind);
  const auto cn = static_cast<size_t>(normal_coordinate());
  std::array<std::array<double, 3>, 4> out{};
  const double as[4] = {a_lo, a_hi, a_hi, a_lo};
  const double bs[4] = {b_lo, b_lo, b_hi, b_hi};
  for (size_t i = 0; i < 4; ++i) {
    out[i][ca] = as[i];
    out[i][cb] = bs[i];
    out[i][cn] = depth;
  }
  return out;
}

bool BackPlane::has_border(const PlaneFrame& frame) const {
  return border || (type == 0 && frame.flat_view && frame.show_border);
}

uint32_t BackPlane::border_colour(const PlaneFrame& frame) const {
  return type == 0 && frame.flat_view ? frame.border_colour : frame.box_colour;
}

bool BackPlane::edge_on_face(int e) const {
  auto in = [e](std::initializer_list<int> set) {
    for (int v : set)
      if (v == e) return true;
    return false;
  };
  switch (type) {
    case 0: return high_side ? e >= 4 && e <= 7 : e >= 0 && e <= 3;
    case 1: return high_side ? in({2, 6, 10, 11}) : in({0, 4, 8, 9});
    default: return high_side ? in({1, 5, 9, 10}) : in({3, 7, 8, 11});
  }
}

void BackPlane::build(const PlaneFrame& frame) {
  if (!first_axis || !second_axis || !normal_axis) return;
  if (stale_) {
    delete_lists();
    stale_ = false;
  }
  const auto n = normal_coordinate();
  if (!glIsList(place_list)) {
    std::array<double, 3> t{};
    t[static_cast<size_t>(n)] = place(frame.flat_view);
    glNewList(place_list, GL_COMPILE);
    glTranslated(t[0], t[1], t[2]);
    glEndList();
    std::array<double, 3> l{};
    l[static_cast<size_t>(n)] = high_side ? normal_axis->raw_max() : normal_axis->raw_min();
    glNewList(limit_list, GL_COMPILE);
    glTranslated(l[0], l[1], l[2]);
    glEndList();
  }
  if (!fill) {
    if (glIsList(fill_list)) glDeleteLists(fill_list, 1);
  } else if (!glIsList(fill_list)) {
    glNewList(fill_list, GL_COMPILE);
    gl_colour(fill_color);
    glBegin(GL_QUADS);
    for (const auto& c : corners(0, frame.flat_view)) glVertex3d(c[0], c[1], c[2]);
    glEnd();
    glEndList();
  }
  if (line_flags == 0 && !has_border(frame)) {
    if (glIsList(grid_list)) glDeleteLists(grid_list, 1);
  } else if (!glIsList(grid_list)) {
    glNewList(grid_list, GL_COMPILE);
    draw_lines(frame);
    glEndList();
  }
}

void BackPlane::draw_lines(const PlaneFrame& frame) const {
  using back_plane_geometry::tick_step;
  using back_plane_geometry::vertex;
  const double depth = line_depth(frame.flat_view);
  const double f = back_plane_geometry::line_fraction(type, frame.flat_view);
  const int normal = normal_coordinate();
  const bool with_border = has_border(frame);

  // Lines (pass 0) or tick marks (pass 1, q the mark length fraction) at positions along `along`,
  // across `other`.
  auto lines_at = [&](const Axis& along, const Axis& other, int pass, double q, auto&& positions) {
    const double m = f * other.raw_length();
    const double lo = other.raw_min() - m, hi = other.raw_max() + m;
    const double mark = 0.5 * q * other.raw_length();
    glBegin(GL_LINES);
    positions([&](double p) {
      if (pass == 0) {
        vertex(along.kind, p, other.kind, lo, normal, depth);
        vertex(along.kind, p, other.kind, hi, normal, depth);
        return;
      }
      vertex(along.kind, p, other.kind, lo, normal, depth);
      vertex(along.kind, p, other.kind, lo + mark, normal, depth);
      if (with_border) {
        vertex(along.kind, p, other.kind, hi, normal, depth);
        vertex(along.kind, p, other.kind, hi - mark, normal, depth);
      }
    });
    glEnd();
  };
  auto grid_positions = [](const Axis& a) {
    return [&a](auto&& emit) {
      const double s = tick_step(a);
      for (int i = 0; i < a.ticks_in_force(); ++i) emit(a.tick_min + i * s);
    };
  };
  auto sub_positions = [](const Axis& a) {
    return [&a](auto&& emit) {
      const int t = a.num_subdivisions;
      const double s = tick_step(a);
      if (t <= 0 || s == 0) return;
      for (int i = 0; i + 1 < a.ticks_in_force(); ++i)
        for (int j = 1; j <= t; ++j) emit(a.tick_min + i * s + j * s / (t + 1));
    };
  };
  const Axis& a = *first_axis;
  const Axis& b = *second_axis;
  auto width = [&](uint8_t weight) { glLineWidth(static_cast<float>(weight * 0.1 * frame.device_scale)); };

  // Subdivisions, grid lines, sub tick marks, tick marks.
  for (int step = 0; step < 4; ++step) {
    const int pass = step / 2;
    const bool sub = step % 2 == 0;
    const double q = sub ? 0.025 : 0.05;
    const uint8_t v_bit = sub ? (pass ? kVerticalSubTicks : kVerticalSubdivisions) : (pass ? kVerticalTicks : kVerticalGrid);
    const uint8_t h_bit =
        sub ? (pass ? kHorizontalSubTicks : kHorizontalSubdivisions) : (pass ? kHorizontalTicks : kHorizontalGrid);
    if (line_flags & v_bit) {
      gl_colour(sub ? (pass ? vertical_sub_tick_mark_color : vertical_subdivision_color)
                    : (pass ? vertical_tick_mark_color : vertical_grid_color));
      width(sub ? vertical_subdivision_weight : vertical_grid_line_weight);
      if (sub) lines_at(b, a, pass, q, sub_positions(b));
      else lines_at(b, a, pass, q, grid_positions(b));
    }
    if (line_flags & h_bit) {
      gl_colour(sub ? (pass ? horizontal_sub_tick_mark_color : horizontal_subdivision_color)
                    : (pass ? horizontal_tick_mark_color : horizontal_grid_color));
      width(sub ? horizontal_subdivision_weight : horizontal_grid_line_weight);
      if (sub) lines_at(a, b, pass, q, sub_positions(a));
      else lines_at(a, b, pass, q, grid_positions(a));
    }
  }
  if (with_border) {
    gl_colour(border_colour(frame));
    glLineWidth(frame.device_scale);
    glBegin(GL_LINE_LOOP);
    for (const auto& c : corners(depth, frame.flat_view)) glVertex3d(c[0], c[1], c[2]);
    glEnd();
  }
}

void BackPlane::draw_fill() const {
  if (!fill) return;
  glPushMatrix();
  glCallList(place_list);
  glCallList(fill_list);
  glPopMatrix();
}

void BackPlane::call_grid_list(const PlaneFrame& frame) const {
  if ((line_flags != 0 || has_border(frame)) && glIsList(grid_list)) glCallList(grid_list);
}

}  // namespace plot3d
