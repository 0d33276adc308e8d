// The choices asked before a bitmap export: resolution and colour depth by radio index.
#pragma once

#include "plot3d/bitmap_export.h"

namespace plot3d::pages {

struct BitmapExportDialog {
  int resolutionChoice = -1;  // 150, 300, 600, 1200 dots per inch
  int depthChoice = -1;       // 8, 16, 24 bits a pixel

  // The dialog opens on 600 dots per inch and 24 bits.
  void open() { resolutionChoice = depthChoice = 2; }
  int resolution() const {
    static constexpr int kDpi[] = {150, 300, 600, 1200};
    return resolutionChoice >= 0 && resolutionChoice < 4 ? kDpi[resolutionChoice] : 300;
  }
  int bits_per_pixel() const { return depthChoice == 0 ? 8 : depthChoice == 1 ? 16 : 24; }
  BitmapChoice choice() const { return {resolution(), bits_per_pixel()}; }
};

}  // namespace plot3d::pages
