// Duals whose faces pass through crossing points: those of polyhedra with a removed face type,
// of hemi-polyhedra and of the last catalogue row.
#pragma once

#include "polyhedra/polyhedron_faces.h"

namespace polyhedra {

// Whether the dual of u is drawn through crossing points.
bool has_crossing_dual(const UniformPolyhedron& u);
// The point of the line p + s d1 nearest to the line q + t d2 (p itself for parallel lines).
Point line_crossing(const Point& p, const Point& d1, const Point& q, const Point& d2);
// The dual's faces, one per vertex of u; the extra points follow the face poles in face order.
bool crossing_dual_faces(const UniformPolyhedron& u, bool coloured, PolyhedronFaces& out, PolyhedronError& err);

}  // namespace polyhedra
