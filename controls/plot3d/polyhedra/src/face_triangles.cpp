#include "face_triangles.h"

#include "polyhedra/point_math.h"

namespace polyhedra {

std::array<float, 3> triangle_normal(const Point& a, const Point& b, const Point& c) {
  const Point n = cross(difference(b, a), difference(c, a));
  const double l = length(n);
  if (l == 0 || !std::isfinite(l)) return {0, 0, 0};
  return {static_cast<float>(n[0] / l), static_cast<float>(n[1] / l), static_cast<float>(n[2] / l)};
}

void add_face_triangle(PolyhedronFaces& out, int face, const std::array<int, 3>& corners,
                       const std::array<bool, 3>& edges) {
  const auto point = [&](int k) -> const Point& { return out.points[static_cast<size_t>(corners[static_cast<size_t>(k)])]; };
  FaceTriangle t;
  t.corners = corners;
  t.edges = edges;
  t.face = face;
  t.normal = triangle_normal(point(0), point(1), point(2));
  out.triangles.push_back(t);
}

}  // namespace polyhedra
