#include "crossing_duals.h"

#include <cmath>

#include "face_triangles.h"
#include "polyhedra/point_math.h"

namespace polyhedra {
namespace crossing_dual_steps {

constexpr int kLastRow = 79;  // |3/2 5/3 3 5/2, 0-based

size_t at(int i) { return static_cast<size_t>(i); }

struct Builder {
  PolyhedronFaces& out;
  int face = 0;
  int add_point(const Point& p) {
    out.points.push_back(p);
    return static_cast<int>(out.points.size()) - 1;
  }
  void triangle(std::array<int, 3> c, std::array<bool, 3> edges) { add_face_triangle(out, face, c, edges); }
  // A quadrilateral split along its first diagonal, the diagonal hidden.
  void quadrilateral(int a, int b, int c, int d) {
    triangle({a, b, c}, {true, true, false});
    triangle({a, c, d}, {false, true, true});
  }
  // Two points reaching 1.5 times as far as a crossing from its two line points, then the
  // crossing; returns the first of the three.
  int spike(const Point& from_a, const Point& from_c, const Point& x) {
    const int first = add_point(sum(from_a, scale(1.5, difference(x, from_a))));
    add_point(sum(from_c, scale(1.5, difference(x, from_c))));
    add_point(x);
    return first;
  }
  // The triangle of a spike: its edge from the first point hidden.
  void spike_triangle(int first) { triangle({first, first + 1, first + 2}, {false, true, true}); }
};

}  // namespace crossing_dual_steps

bool has_crossing_dual(const UniformPolyhedron& u) {
  return u.even != -1 || u.hemi || u.index == crossing_dual_steps::kLastRow;
}

Point line_crossing(const Point& p, const Point& d1, const Point& q, const Point& d2) {
  const Point n = cross(d1, d2);
  const double nn = dot(n, n);
  if (nn == 0) return p;
  const double s = dot(cross(difference(q, p), d2), n) / nn;
  return sum(p, scale(s, d1));
}

bool crossing_dual_faces(const UniformPolyhedron& u, bool coloured, PolyhedronFaces& out, PolyhedronError& err) {
  using namespace crossing_dual_steps;
  out = PolyhedronFaces{};
  out.coloured = coloured;
  out.points = u.face_poles;
  out.face_count = u.vertex_count;
  const int m = u.valency;
  const bool removed = u.even != -1, last = u.index == kLastRow;
  if ((removed || !last) && m != 4) {
    err = {0, __LINE__, "crossing_duals.cpp"};
    return false;
  }
  if (last && m != 8) {
    err = {0, __LINE__, "crossing_duals.cpp"};
    return false;
  }
  if (static_cast<int>(u.incidence.size()) < m || u.face_type.size() < u.face_poles.size()) {
    err = {0, __LINE__, "crossing_duals.cpp"};
    return false;
  }
  for (const auto& around : u.incidence) {
    if (static_cast<int>(around.size()) < u.vertex_count) {
      err = {0, __LINE__, "crossing_duals.cpp"};
      return false;
    }
    for (int i = 0; i < u.vertex_count; ++i) {
      const int f = around[at(i)];
      if (f < 0 || static_cast<size_t>(f) >= u.face_poles.size()) {
        err = {kTooManyFaces, __LINE__, "crossing_duals.cpp"};
        return false;
      }
    }
  }
  Builder b{out};
  for (int i = 0; i < u.vertex_count; ++i) {
    b.face = i;
    if (coloured) out.face_colours.push_back(side_count_colour(m));
    // The face poles around vertex i, by position.
    const auto P = [&](int k) { return u.incidence[at(positive_mod(k, m))][at(i)]; };
    const auto point = [&](int k) { return u.face_poles[at(P(k))]; };
    if (removed) {
      const Point A = point(0), B = point(1), C = point(2), D = point(3);
      const double ac = length(difference(A, C)), bd = length(difference(B, D));
      const double w = 2 * (ac + bd);
      const Point X = w != 0 ? scale(1 / w, sum(scale(bd, sum(A, C)), scale(ac, sum(B, D)))) : A;
      const Point side = cross(difference(X, C), difference(X, D));
      const int x = b.add_point(X);
      if (dot(side, side) < 1e-6) {
        b.triangle({P(3), P(0), x}, {true, true, true});
        b.triangle({P(1), P(2), x}, {true, true, true});
      } else {
        b.triangle({P(0), P(1), x}, {true, true, true});
        b.triangle({P(2), P(3), x}, {true, true, true});
      }
    } else if (last) {
      int k = 0;
      while (k < m && u.face_type[at(P(k))] != 3) ++k;
      if (k == m) {
        err = {0, __LINE__, "crossing_duals.cpp"};
        return false;
      }
      const auto Q = [&](int j) { return point(k + j); };
      const Point xa = line_crossing(Q(0), Q(1), Q(2), Q(3)), xb = line_crossing(Q(0), Q(7), Q(2), Q(1));
      const Point xc = line_crossing(Q(4), Q(5), Q(6), Q(7)), xd = line_crossing(Q(4), Q(3), Q(6), Q(5));
      const int sa = b.spike(Q(0), Q(2), xa), sb = b.spike(Q(0), Q(2), xb);
      const int sc = b.spike(Q(4), Q(6), xc), sd = b.spike(Q(4), Q(6), xd);
      for (const int s : {sa, sb, sc, sd}) b.spike_triangle(s);
      b.quadrilateral(P(k), sa + 2, P(k + 2), sb + 2);
      b.quadrilateral(P(k + 4), sc + 2, P(k + 6), sd + 2);
    } else {  // hemi: B and D are the directions of the faces through the centre
      const int a = u.face_type[at(P(0))] == 0 ? 1 : 0;
      const Point A = point(a), B = point(a + 1), C = point(a + 2), D = point(a + 3);
      const Point x1 = line_crossing(A, B, C, D), x2 = line_crossing(A, D, C, B);
      const int s1 = b.spike(A, C, x1), s2 = b.spike(A, C, x2);
      b.spike_triangle(s1);
      b.spike_triangle(s2);
      b.quadrilateral(P(a), s1 + 2, P(a + 2), s2 + 2);
    }
  }
  return true;
}

}  // namespace polyhedra
