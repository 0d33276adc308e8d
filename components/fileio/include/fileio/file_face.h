// The picture of the file components' faces: a page with lines of data, an arrow leaving it for
// a component that reads the file and entering it for one that writes it.
#pragma once

#include "lwfc/control_interfaces.h"

namespace fileio {

inline constexpr LWSize kFilePictureSize{32, 32};

// Draws the picture into `r` (kFilePictureSize, or scaled to a larger rectangle).
void draw_file_picture(ILWCanvas& canvas, const LWRect& r, bool reading);

}  // namespace fileio
