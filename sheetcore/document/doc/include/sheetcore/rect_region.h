// An area of the plane as a set of disjoint rectangles (the window system's update and clip
// regions). Rectangles are half-open: right and bottom lie outside.
#pragma once

#include <vector>

#include "sheetcore/geometry.h"

class RectRegion {
 public:
  RectRegion() = default;
  explicit RectRegion(const shpRect& r) { add(r); }

  // Adds the part of r not yet covered.
  void add(const shpRect& r);
  // Removes r from the area.
  void subtract(const shpRect& r);
  // Whether some of r lies in the area.
  bool intersects(const shpRect& r) const;
  bool empty() const { return rects_.empty(); }
  const std::vector<shpRect>& rects() const { return rects_; }
  // The area shared with r.
  RectRegion intersection(const shpRect& r) const;

 private:
  std::vector<shpRect> rects_;
};
