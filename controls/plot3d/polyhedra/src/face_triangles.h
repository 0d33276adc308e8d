// Appending the triangles of polyhedron faces: each with its corners' unit normal.
#pragma once

#include <array>

#include "polyhedra/polyhedron_faces.h"

namespace polyhedra {

// The single-precision unit normal of (b - a) x (c - a); zero for a degenerate triangle.
std::array<float, 3> triangle_normal(const Point& a, const Point& b, const Point& c);

// Appends the triangle of out.points[corners] to face `face`; edges[k] marks the edge from
// corners[k] to corners[k + 1] as one of the face's own.
void add_face_triangle(PolyhedronFaces& out, int face, const std::array<int, 3>& corners,
                       const std::array<bool, 3>& edges);

}  // namespace polyhedra
