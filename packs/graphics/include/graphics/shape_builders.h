// The shapes of graphics lists: vertex-array shapes, tessellated polygons and uniform
// polyhedra. Table entries of the graphics pack (variable argument counts).
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

#define GRAPHICS_SHAPE_BUILDERS(X) \
  X(Lines) X(Points) X(Polyline) X(PolyPolyline) X(Polygon) X(PolyPolygon) X(Polyhedron)
#define GRAPHICS_DECLARE_SHAPE(name) Anyval* name##_entry(XfnCallContext* ctx, int32_t count, Anyval** args);
GRAPHICS_SHAPE_BUILDERS(GRAPHICS_DECLARE_SHAPE)
#undef GRAPHICS_DECLARE_SHAPE

Anyval* PolyLookup_entry(XfnCallContext* ctx, Anyval* x);
