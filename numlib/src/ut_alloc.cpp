// Allocation wrappers: every block of the library comes from the process heap.
#include <cstdlib>
#include <cstring>

#include "numlib/utilities.h"

extern "C" {

_mutil_errcode mutil_malloc(int32_t bytes, void** out) {
  if (!out) return MUTIL_ERR_NULL_POINTER;
  if (bytes <= 0) return MUTIL_ERR_ILLEGAL_VALUE;
  *out = std::malloc(static_cast<size_t>(bytes));
  return *out ? MUTIL_ERR_OK : MUTIL_ERR_MEM_ALLOC;
}

_mutil_errcode mutil_calloc(int32_t count, int32_t size, void** out) {
  if (!out) return MUTIL_ERR_NULL_POINTER;
  if (count <= 0 || size == 0) return MUTIL_ERR_ILLEGAL_VALUE;
  // A negative size would wrap to a huge request: the heap refuses it.
  *out = size < 0 ? nullptr : std::calloc(static_cast<size_t>(count), static_cast<size_t>(size));
  return *out ? MUTIL_ERR_OK : MUTIL_ERR_MEM_ALLOC;
}

_mutil_errcode mutil_realloc(void** block, int32_t new_bytes, int32_t /*old_bytes*/) {
  if (new_bytes <= 0) return MUTIL_ERR_ILLEGAL_VALUE;
  if (!block) return MUTIL_ERR_NULL_POINTER;
  void* grown = std::realloc(*block, static_cast<size_t>(new_bytes));
  if (!grown) return MUTIL_ERR_MEM_ALLOC;
  *block = grown;
  return MUTIL_ERR_OK;
}

_mutil_errcode mutil_free(void* block, int32_t /*bytes*/) {
  std::free(block);
  return MUTIL_ERR_OK;
}

}  // extern "C"
