// The image viewer's face as pixels: the displayed picture placed by zoom, pan and flips (or
// stretched to the client in fit mode) over the background, with the selection's feedback
// inverted over it.
#pragma once

#include <vector>

#include "imageviewer/image_view.h"

namespace imageviewer {

struct Raster {
  int width = 0, height = 0;
  std::vector<Colour> pixels;  // row by row from the top
  Colour at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

Raster render_view(const ImageView& view, int client_width, int client_height, Colour background, bool feedback = true);

}  // namespace imageviewer
