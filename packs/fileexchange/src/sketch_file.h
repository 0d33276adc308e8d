// Sketch files: text of x-y number pairs describing line drawings; an x of 1e10 lifts the pen.
#pragma once

#include <cstdio>
#include <vector>

namespace fileexchange {

struct SketchPoints {
  std::vector<double> x, y;
};

// The pairs of a sketch file: null when fewer than two entries were stored, else the points
// (the last entry read is dropped, as the format's readers always have). Values are capped at
// 1e10; at most 16,003 entries are read.
bool read_sketch(std::FILE* in, SketchPoints& out);

}  // namespace fileexchange
