// Polygon tessellation over the GLU tessellator: contours of 3-D points with optional
// normals and colours become a block of graphics-list nodes drawing independent triangles.
#pragma once

#include <GL/glu.h>

#include <memory>

#include "graphics_lists.h"

namespace graphics {

// The GLU winding rules a caller may ask for.
inline constexpr int kWindingOdd = 100130;
inline constexpr int kWindingNonzero = 100131;
inline constexpr int kWindingAbsGeqTwo = 100134;

struct TessellatorDeleter {
  void operator()(GLUtesselator* t) const { gluDeleteTess(t); }
};
using Tessellator = std::unique_ptr<GLUtesselator, TessellatorDeleter>;

// A tessellator with the six data callbacks and the nonzero winding rule; null when GLU
// cannot make one.
Tessellator NewPolygonTessellator();

// A matrix of 3, 6 or 7 rows and at least 2 columns, or a one-column matrix whose every
// element is a nested matrix of 3, 6 or 7 rows (shape and nesting only).
bool IsPolygonDescription(const sAnyval* value);

// The list with one polygon's block in front of chain, or an error value naming `position`.
Anyval* TessellatePolygon(XfnCallContext* ctx, const sCons* chain, const sAnyval* polygon, GLUtesselator* tess,
                          int position);

}  // namespace graphics
