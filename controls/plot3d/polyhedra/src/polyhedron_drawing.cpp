// OpenGL drawing of polyhedron faces.
#include "polyhedra/polyhedron_drawing.h"

#include <GL/gl.h>

namespace polyhedra {

void draw_polyhedron_faces(const PolyhedronFaces& faces) {
  if (faces.triangles.empty()) return;
  const bool coloured = faces.coloured && !faces.face_colours.empty();
  if (coloured) glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_DOUBLE, 0, faces.points.data());
  glBegin(GL_TRIANGLES);
  int face = -1;
  for (const FaceTriangle& t : faces.triangles) {
    if (coloured && t.face != face) {
      face = t.face;
      const Rgba& c = faces.face_colours[static_cast<size_t>(face)];
      glColor4ub(c[0], c[1], c[2], c[3]);
    }
    glNormal3f(t.normal[0], t.normal[1], t.normal[2]);
    for (int k = 0; k < 3; ++k) {
      glEdgeFlag(t.edges[static_cast<size_t>(k)] ? GL_TRUE : GL_FALSE);
      glArrayElement(t.corners[static_cast<size_t>(k)]);
    }
  }
  glEdgeFlag(GL_TRUE);
  glEnd();
  glDisableClientState(GL_VERTEX_ARRAY);
  if (coloured) glPopAttrib();
}

}  // namespace polyhedra
