// Triangles of the faces of a uniform polyhedron and of its dual.
#include "polyhedra/polyhedron_faces.h"

#include <cmath>

#include "crossing_duals.h"
#include "dual_faces.h"
#include "face_triangles.h"
#include "polyhedra/point_math.h"

namespace polyhedra {
namespace face_steps {

size_t at(int i) { return static_cast<size_t>(i); }

// The corners of face f of u in walk order: from its lowest vertex, on to the neighbour at the
// face's position (or the one after) that is not the vertex just left.
std::vector<int> face_corners(const UniformPolyhedron& u, int f) {
  const int m = u.valency;
  auto position_of = [&](int v) {
    for (int k = 0; k < m; ++k)
      if (u.incidence[at(k)][at(v)] == f) return k;
    return -1;
  };
  int first = 0;
  while (first < u.vertex_count && position_of(first) < 0) ++first;
  std::vector<int> corners;
  int prev = -1, cur = first;
  while (cur < u.vertex_count && static_cast<int>(corners.size()) <= u.vertex_count) {
    corners.push_back(cur);
    const int k = position_of(cur);
    if (k < 0) return {};
    const int a = u.adjacency[at(k)][at(cur)], b = u.adjacency[at((k + 1) % m)][at(cur)];
    const int next = a != prev ? a : b;
    prev = cur;
    cur = next;
    if (cur == first) return corners;
  }
  return {};
}

// The polygon {a/b} of face type t: a star face unless b is 1 or a - 1.
bool is_star(double sides, long& numerator) {
  const Fraction f = rational_approximation(sides);
  numerator = f.numerator;
  return f.denominator != 1 && f.denominator != f.numerator - 1;
}

}  // namespace face_steps

Rgba side_count_colour(int sides) {
  switch (sides) {
    case 3: return {255, 0, 0, 255};
    case 4: return {0, 255, 0, 255};
    case 5: return {0, 0, 255, 255};
    case 6: return {1, 255, 0, 255};
    case 8: return {255, 0, 255, 255};
    case 10: return {0, 255, 255, 255};
    default: return {255, 192, 203, 255};
  }
}

bool polyhedron_faces(const UniformPolyhedron& u, bool dual, bool coloured, PolyhedronFaces& out,
                      PolyhedronError& err) {
  using namespace face_steps;
  out = PolyhedronFaces{};
  out.coloured = coloured;
  if (!dual) {
    out.points = u.vertices;
    out.face_count = u.face_count;
    for (int f = 0; f < u.face_count; ++f) {
      const double sides = u.sides[at(u.face_type[at(f)])];
      long numerator = 0;
      const bool star = is_star(sides, numerator);
      if (coloured) out.face_colours.push_back(side_count_colour(static_cast<int>(numerator)));
      const std::vector<int> c = face_corners(u, f);
      if (c.size() < 3) {
        err = {kTooManyFaces, __LINE__, "polyhedron_faces.cpp"};
        return false;
      }
      const int n = static_cast<int>(c.size());
      if (star) {
        // The centre: the foot of the face plane, or the origin for a face through it.
        const Point& pole = u.face_poles[at(f)];
        const bool central = u.hemi && u.face_type[at(f)] == 0;
        out.points.push_back(central ? Point{0, 0, 0} : scale(u.min_inradius / dot(pole, pole), pole));
        const int x = static_cast<int>(out.points.size()) - 1;
        for (int k = 0; k < n; ++k) add_face_triangle(out, f, {c[at(k)], c[at((k + 1) % n)], x}, {true, false, false});
      } else {
        for (int k = 1; k + 1 < n; ++k)
          add_face_triangle(out, f, {c[0], c[at(k)], c[at(k + 1)]}, {k == 1, true, k + 2 == n});
      }
    }
    return true;
  }
  if (has_crossing_dual(u)) return crossing_dual_faces(u, coloured, out, err);
  return polygon_dual_faces(u, coloured, out, err);
}

bool solve_polyhedron_request(const std::string& text, PolyhedronFaces& out, PolyhedronError& err) {
  err = PolyhedronError{};
  size_t at = 0;
  const bool coloured = at < text.size() && text[at] == '+';
  if (coloured) ++at;
  bool dual = at < text.size() && text[at] == '*';
  if (dual) ++at;
  std::string symbol = text.substr(at);
  const char first = symbol.empty() ? '\0' : symbol[0];
  if (first != '#' && first != '|' && !(first >= '0' && first <= '9')) {
    const std::string name = symbol;
    const int found = lookup_polyhedron_name(name.c_str(), dual, symbol);
    if (found == 0) {
      err = {0, __LINE__, "polyhedron_faces.cpp"};
      return false;
    }
    dual = found < 0;
  }
  const auto u = solve_uniform_polyhedron(symbol, SolveOptions{}, err);
  if (u == nullptr) return false;
  return polyhedron_faces(*u, dual, coloured, out, err);
}

}  // namespace polyhedra
