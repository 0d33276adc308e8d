// Matrix records: the maker shared by mkMatrix, cp and gcResizeMatrix, and the outside-data
// rule that ties ordinary-heap planes to their record by a finaliser.
#pragma once

#include <cstdint>

#include "values/records.h"

namespace collector {

// Planes up to this size are collector blocks; larger ones come from the ordinary heap.
inline constexpr uint32_t COLLECTOR_PLANE_BYTES = 0x10000;

// A new Mat record over the planes (adopted). A column count of 0 is stored as 1; a stride
// of 0 or below becomes allocSize / (8 x columns); flags are kept AND 7. Runs the
// outside-data rule. Null when the collector has no memory.
sMatrix* make_matrix_record(double* re, double* im, int32_t rows, int32_t cols,
                            uint32_t alloc_size, int32_t stride, int32_t flags);

// For a record without flag 8 whose planes are large or lie outside the collector's heap:
// counts them as outside data (a full collection after each 4 MiB, or after as much as stayed
// live at the last one when that is more) and registers the
// finaliser that releases the planes; sets flag 8. An outside imaginary plane is declared
// numeric in any case.
void apply_outside_data_rule(sMatrix* m);

// New real and imaginary planes, released (gcFree) unless kept: a later plane may throw or
// fail after an earlier one was made.
struct PlaneGuard {
  double* planes[2] = {nullptr, nullptr};
  PlaneGuard() = default;
  PlaneGuard(const PlaneGuard&) = delete;
  PlaneGuard& operator=(const PlaneGuard&) = delete;
  ~PlaneGuard();
  void keep() { planes[0] = planes[1] = nullptr; }
};

}  // namespace collector

// Releases a block: to the collector when it lies in its heap, else to the ordinary heap.
extern "C" __attribute__((visibility("default"))) int32_t gcFree(void* p);
