// Drawing polyhedron faces with OpenGL on the current context.
#pragma once

#include "polyhedra/polyhedron_faces.h"

namespace polyhedra {

// The triangles as one vertex-array block: a normal per triangle, edge flags (so line and point
// drawings show only the faces' own edges) and, for coloured faces, a colour per face; the
// current colour and lighting are restored after coloured faces.
void draw_polyhedron_faces(const PolyhedronFaces& faces);

}  // namespace polyhedra
