// The worksheet's coordinate space. Every position and size read from a worksheet file or a
// web page lies within ±kCoordinateLimit units (96 units an inch: about 21,800 inches, some
// 2,000 pages, either way of the origin). Worksheet readers refuse a box outside it as a
// damaged file (serial code BOX_OUTSIDE of `serial_faults.h`); the web page reader, whose positions come from a
// browser's layout, clamps into it. Sums that can meet the ends of the 32-bit range are made
// in 64 bits and saturated.
#pragma once

#include <cstdint>
#include <limits>

#include "sheetcore/geometry.h"

inline constexpr int32_t kCoordinateLimit = int32_t{1} << 21;

constexpr bool coordinate_in_range(int64_t v) { return v >= -kCoordinateLimit && v <= kCoordinateLimit; }

constexpr int32_t clamp_coordinate(int64_t v) {
  return v < -kCoordinateLimit ? -kCoordinateLimit : v > kCoordinateLimit ? kCoordinateLimit : static_cast<int32_t>(v);
}

// The 64-bit value brought into the 32-bit range.
constexpr int32_t saturated_int32(int64_t v) {
  return v < std::numeric_limits<int32_t>::min()   ? std::numeric_limits<int32_t>::min()
         : v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                   : static_cast<int32_t>(v);
}

inline bool in_coordinate_space(const shpRect& r) {
  return coordinate_in_range(r.left()) && coordinate_in_range(r.top()) && coordinate_in_range(r.right()) &&
         coordinate_in_range(r.bottom());
}

inline bool in_coordinate_space(const shpBox& b) {
  return in_coordinate_space(static_cast<const shpRect&>(b)) && coordinate_in_range(b.alignPtX()) &&
         coordinate_in_range(b.alignPtY());
}
