// Where one view shows the worksheet: the document point at its window's top-left corner (the
// scroll origin) and its zoom percentage. Each view has its own; a window point lies zoom / 100
// times as far from the window's corner as the document point lies from the origin.
#pragma once

#include <cstdint>

#include "sheetcore/geometry.h"

struct ViewPlacement {
  shpPoint origin;
  int zoom = 100;

  // The zoom, 100 when none was set.
  int percent() const { return zoom > 0 ? zoom : 100; }
  shpPoint to_window(shpPoint p) const {
    return {scaled(p.x - origin.x, percent(), 100), scaled(p.y - origin.y, percent(), 100)};
  }
  shpPoint to_document(shpPoint p) const {
    return {scaled(p.x, 100, percent()) + origin.x, scaled(p.y, 100, percent()) + origin.y};
  }

 private:
  // In 64 bits: a point far out must not overflow on the way.
  static int32_t scaled(int32_t v, int num, int den) {
    return static_cast<int32_t>(static_cast<int64_t>(v) * num / den);
  }
};
