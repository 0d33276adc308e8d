// Bilinear sampling between the four pixels around a real position; pixels outside count as 0.
#pragma once

#include <cmath>
#include <cstdint>

namespace numlib {

// get(r, c) reads pixel (r, c) inside the rows x cols image.
template <class Get>
double bilinear(int64_t rows, int64_t cols, double row, double col, Get&& get) {
  const double r0 = std::floor(row), r1 = std::ceil(row);
  const double c0 = std::floor(col), c1 = std::ceil(col);
  const double dr = row - r0, dc = col - c0;
  auto pixel = [&](double r, double c) {
    return r >= 0 && r < double(rows) && c >= 0 && c < double(cols)
               ? double(get(static_cast<int64_t>(r), static_cast<int64_t>(c)))
               : 0.0;
  };
  return (1 - dr) * (1 - dc) * pixel(r0, c0) + (1 - dr) * dc * pixel(r0, c1) +
         dr * (1 - dc) * pixel(r1, c0) + dr * dc * pixel(r1, c1);
}

}  // namespace numlib
