// Planar face polygons split into triangles by the GLU tessellator (odd winding rule). The
// triangles keep the polygon's own turning sense; edge flags mark the polygon's edges, so the
// inner edges stay out of line and point drawings. Where edges of a self-crossing polygon cross,
// the crossing point is appended to the face points.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "polyhedra/polyhedron_faces.h"

namespace polyhedra {

class FaceTessellator {
 public:
  FaceTessellator();
  ~FaceTessellator();
  FaceTessellator(const FaceTessellator&) = delete;
  FaceTessellator& operator=(const FaceTessellator&) = delete;

  // The triangles of the polygon out.points[corners[0]], out.points[corners[1]], ... appended to
  // out as face `face`; false when GLU cannot make a tessellator or reports an error.
  bool tessellate(PolyhedronFaces& out, int face, const std::vector<int>& corners);

  // GLU's callbacks; data is the tessellator.
  struct Callbacks;

 private:
  struct Deleter {
    void operator()(void* tess) const;
  };
  std::unique_ptr<void, Deleter> tess_;
  PolyhedronFaces* out_ = nullptr;
  int face_ = 0;
  std::deque<int> ids_;  // point indices handed to GLU as vertex data (stable addresses)
  std::vector<std::pair<int, bool>> pending_;  // corners of the triangle being emitted
  bool edge_ = true;
  bool failed_ = false;
};

}  // namespace polyhedra
