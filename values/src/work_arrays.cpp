#include "values/work_arrays.h"

#include <cstdint>
#include <cstdlib>

char* TessaryAllocate(unsigned n) { return static_cast<char*>(std::calloc(n, 1)); }

void TessaryFree(char* block) { std::free(block); }

int TSRYAllocate(REALVECTOR* v) {
  if (v->count == 0) {
    v->data = nullptr;
    return 1;
  }
  v->data = static_cast<double*>(std::calloc(v->count, sizeof(double)));
  return v->data != nullptr ? 1 : 0;
}

void TSRYFree(REALVECTOR* v) {
  std::free(v->data);
  v->data = nullptr;  // a second free finds nothing to release
  v->count = 0;
}

namespace work_arrays {

void* zeroed(uint64_t count, size_t size) {
  if (count == 0 || size == 0 || count > SIZE_MAX / size) return nullptr;
  return std::calloc(static_cast<size_t>(count), size);
}

void release(void* block) { std::free(block); }

bool fits_block(uint64_t r, uint64_t c, uint64_t d, size_t size) {
  const uint64_t limit = (uint64_t{1} << 32) / size - 2;
  // Each factor is below 2^32 once tested, so no product below can wrap.
  if (r > limit || c > limit || d > limit) return false;
  const uint64_t rc = r * c;
  if (rc > limit) return false;
  const uint64_t rcd = rc * d;
  return rcd < limit;  // rcd + 1 <= limit
}

}  // namespace work_arrays
