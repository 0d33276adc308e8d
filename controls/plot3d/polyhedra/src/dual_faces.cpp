#include "dual_faces.h"

#include <optional>

#include "face_tessellator.h"
#include "face_triangles.h"
#include "polyhedra/point_math.h"

namespace polyhedra {

bool dual_faces_fanned(const UniformPolyhedron& u) {
  if (u.symmetry_type == 5 && u.density >= 31) return true;
  return !u.multiplicity.empty() && rational_approximation(u.multiplicity[0]).denominator != 1;
}

bool polygon_dual_faces(const UniformPolyhedron& u, bool coloured, PolyhedronFaces& out, PolyhedronError& err) {
  out = PolyhedronFaces{};
  out.coloured = coloured;
  out.points = u.face_poles;
  out.face_count = u.vertex_count;
  const int m = u.valency;
  const bool fanned = dual_faces_fanned(u);
  std::optional<FaceTessellator> tessellator;
  std::vector<int> corners(static_cast<size_t>(m));
  for (int i = 0; i < u.vertex_count; ++i) {
    if (coloured) out.face_colours.push_back(side_count_colour(m));
    for (int k = 0; k < m; ++k) corners[static_cast<size_t>(k)] = u.incidence[static_cast<size_t>(k)][static_cast<size_t>(i)];
    if (fanned) {
      const Point& v = u.vertices[static_cast<size_t>(i)];
      out.points.push_back(scale(u.min_inradius / dot(v, v), v));
      const int x = static_cast<int>(out.points.size()) - 1;
      for (int k = 0; k < m; ++k)
        add_face_triangle(out, i, {corners[static_cast<size_t>(k)], corners[static_cast<size_t>((k + 1) % m)], x},
                          {true, false, false});
      continue;
    }
    if (!tessellator) tessellator.emplace();
    if (!tessellator->tessellate(out, i, corners)) {
      err = {0, __LINE__, "dual_faces.cpp"};
      return false;
    }
  }
  return true;
}

}  // namespace polyhedra
