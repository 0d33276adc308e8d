// Duals whose faces are the polygons of the face poles around each vertex of the solid (all but
// those drawn through crossing points): star-like faces are fanned about the foot of their
// plane, every other face is tessellated.
#pragma once

#include "polyhedra/polyhedron_faces.h"

namespace polyhedra {

// Whether the dual faces of u are fanned: icosahedral solids of density 31 or more, and solids
// whose first face type goes round a vertex a fractional number of times (star vertex figures).
bool dual_faces_fanned(const UniformPolyhedron& u);

// The dual's faces, one per vertex of u, after the face poles; false with err set when a face
// cannot be tessellated.
bool polygon_dual_faces(const UniformPolyhedron& u, bool coloured, PolyhedronFaces& out, PolyhedronError& err);

}  // namespace polyhedra
