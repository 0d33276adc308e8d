// Operation executors: a scalar kernel run on numbers or on matrix elements inside its own
// floating-point guard. Floating-point faults become error values ("singularity", "floating
// point error", "overflow"); message keys thrown by a kernel pass to the caller. Matrix
// results are compact (leading dimension = rows) and may be error values ("out of memory",
// "array size mismatch", "may not be nested") under their declared type.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

using UnaryKernel = void (*)(scalar_val& result, const scalar_val& a);
using BinaryKernel = void (*)(scalar_val& result, const scalar_val& a, const scalar_val& b);

aComplex* ExecuteUnaryOp(XfnCallContext* ctx, UnaryKernel kernel, aComplex* a);

aComplex* ExecuteBinaryOp(ItsAllocator* gc, BinaryKernel kernel, aComplex* a, aComplex* b);
aComplex* ExecuteBinaryOp(XfnCallContext* ctx, BinaryKernel kernel, aComplex* a, aComplex* b);

// Every element of m with the number z. The result has only the planes that the product or
// quotient of m's planes by z can fill (a real plane when it would have none).
aMatrix* ExecuteBinaryOp(ItsAllocator* gc, BinaryKernel kernel, aMatrix* m, aComplex* z);
aMatrix* ExecuteBinaryOp(XfnCallContext* ctx, BinaryKernel kernel, aMatrix* m, aComplex* z);

// As above, descending into embedded matrices; embedded strings stay in place; any other
// embedded value gives "may not be nested".
aMatrix* ExecuteRecursiveBinaryOp(ItsAllocator* gc, BinaryKernel kernel, aMatrix* m,
                                  aComplex* z);
aMatrix* ExecuteRecursiveBinaryOp(XfnCallContext* ctx, BinaryKernel kernel, aMatrix* m,
                                  aComplex* z);

// The number z with every element of m; both planes.
aMatrix* ExecuteBinaryOp(XfnCallContext* ctx, BinaryKernel kernel, aComplex* z, aMatrix* m);
// Element by element; the shapes must match ("array size mismatch"); both planes.
aMatrix* ExecuteBinaryOp(XfnCallContext* ctx, BinaryKernel kernel, aMatrix* a, aMatrix* b);

namespace xfn {
// The number a.rp + i b.rp. (In a namespace: a global `ts` would collide with namespace ts.)
aComplex* ts(XfnCallContext* ctx, aComplex* a, aComplex* b);
}  // namespace xfn
// 1 / z; "singularity" for 0.
aComplex* inverse(XfnCallContext* ctx, aComplex* z);

// Allocates each requested plane of size / 8 doubles from the allocator (the others are set
// null). When the second cannot be had the first is released again; false on failure.
bool allocate_planes(ItsAllocator* gc, bool need_real, bool need_imag, double*& real,
                     double*& imag, uint32_t size);
// Releases the plane through aMatrix::delObj when flag is set and it exists; clears it.
void release_plane(ItsAllocator* gc, bool flag, double*& plane);
