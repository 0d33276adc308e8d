// The visible edges of polyhedron face triangles, shared by the face tests.
#pragma once

#include <algorithm>
#include <map>
#include <utility>

#include "polyhedra/polyhedron_faces.h"

namespace polyhedra {

using EdgeCount = std::map<std::pair<int, int>, int>;

// The boundary edges of the triangles, as unordered pairs with their counts.
inline EdgeCount visible_edges(const PolyhedronFaces& faces) {
  EdgeCount edges;
  for (const FaceTriangle& t : faces.triangles)
    for (size_t k = 0; k < 3; ++k) {
      if (!t.edges[k]) continue;
      const int a = t.corners[k], b = t.corners[(k + 1) % 3];
      ++edges[{std::min(a, b), std::max(a, b)}];
    }
  return edges;
}

}  // namespace polyhedra
