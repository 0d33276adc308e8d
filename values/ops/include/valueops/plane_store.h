// Element stores for the families that build matrices element by element.
#pragma once

#include <cstdint>

struct ItsAllocator;

// Writes plane[column * stride + row]; does nothing when the plane is absent.
void plane_store(double* plane, int column, int row, int stride, double value);

// As plane_store, but an absent plane is made for a non-zero value: a zeroed plane of
// size / 8 doubles from the allocator. Storing 0 into an absent plane leaves it absent.
// Throws what the allocator throws ("size too large", gc_alloc_failure).
void plane_store_lazy(ItsAllocator* gc, double*& plane, int column, int row, int stride,
                      uint32_t size, double value);
