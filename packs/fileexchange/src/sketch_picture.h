// The pictures of "-DoSketch".
#pragma once

#include <vector>

#include "fileexchange/picture_handles.h"
#include "sketch_file.h"
#include "values/allocator.h"
#include "values/views.h"

namespace fileexchange {

// The line drawing of sketch points: a move to the first point of each stroke, a line to every
// further point; y negated, both truncated to integers; an x of 1e10 lifts the pen.
std::vector<DrawStep> draw_steps(const SketchPoints& points);

// The colour picture of three values (arguments 1 to 3), the quantiser made by `progid`.
Anyval* colour_picture(XfnCallContext* ctx, Anyval* const* matrices, const char* progid);

}  // namespace fileexchange
