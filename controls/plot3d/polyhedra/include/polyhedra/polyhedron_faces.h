// The faces of a uniform polyhedron (or of its dual) as triangles for drawing: star faces, and
// the dual faces of solids with star vertex figures, are fanned about an extra point at their
// centre; other dual faces are tessellated; edge flags keep the inner edges of split faces out
// of line drawings; faces may be coloured by their number of sides.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "polyhedra/uniform_polyhedron.h"

namespace polyhedra {

using Rgba = std::array<uint8_t, 4>;

struct FaceTriangle {
  std::array<int, 3> corners{};    // indices into PolyhedronFaces::points
  std::array<bool, 3> edges{};     // edge corners[k] -> corners[k+1] is a boundary edge
  std::array<float, 3> normal{};   // unit normal of the corners in order
  int face = 0;
};

struct PolyhedronFaces {
  std::vector<Point> points;       // the solid's corners, then the extra points (centres, crossings)
  std::vector<FaceTriangle> triangles;
  std::vector<Rgba> face_colours;  // one per face when coloured, else empty
  int face_count = 0;
  bool coloured = false;
};

// The colour of a face with this many sides.
Rgba side_count_colour(int sides);

// The faces of the solved polyhedron u (coordinates computed), or of its dual. The dual faces
// of hemi-polyhedra, of polyhedra with a removed face type and of the last catalogue row pass
// through crossing points appended after the face poles.
bool polyhedron_faces(const UniformPolyhedron& u, bool dual, bool coloured, PolyhedronFaces& out,
                      PolyhedronError& err);

// A drawing request: an optional "+" (colour by sides), an optional "*" (the dual), then a
// catalogue row ("#n"), a Wythoff symbol (starting with "|" or a digit) or a catalogue name.
// False with err set when it cannot be solved; a name of no row leaves err.message 0.
bool solve_polyhedron_request(const std::string& text, PolyhedronFaces& out, PolyhedronError& err);

}  // namespace polyhedra
