// Small operations on engine values that the engine compiler, its environments, the runtime,
// the symbolic bridge and the engine pack share.
#pragma once

#include <cstddef>

#include "values/allocator.h"
#include "values/views.h"

// A new chain of the n values (Anyval*) that follow, in order; null for n = 0.
Cons* cons_list_of(ItsAllocator* gc, int n, ...);

// A new chain of the elements of `list` in reverse order (cons_reverse_copy).
Cons* engine_cons_reverse_copy(ItsAllocator* gc, const sCons* list);

// Makes the record the number re + i im (kind Num). A NaN part is stored as the default NaN,
// so a number copied into a plane can never pass for an embedded reference.
void set_number(sComplex* record, double re, double im);
// A new number re + i im from the allocator (set_number's rules); throws gc_alloc_failure.
aComplex* make_number(ItsAllocator* gc, double re, double im);

// The cell (i, j) of the real or imaginary plane; a shared zero cell when the plane is absent.
// The indexes must lie inside the matrix.
const double* matrix_element_real(const sMatrix* m, int i, int j);
const double* matrix_element_imag(const sMatrix* m, int i, int j);
// The value that real cell (i, j) refers to, or null when the cell holds a number.
sAnyval* matrix_element_slot(const sMatrix* m, int i, int j);

// A matrix whose elements are all united values of one unit U becomes the united value
// (U, matrix of their value parts); any other value, or a matrix whose elements do not share
// one unit, comes back unchanged. Nested matrices are folded the same way; a matrix found
// inside itself is not foldable.
Anyval* united_matrix_from_elements(ItsAllocator* gc, Anyval* value);

// Collectable memory of `size` bytes from the allocator; throws gc_alloc_failure
// ("gc: memory allocation failed") when it gives none.
void* gc_alloc_checked(size_t size, ItsAllocator* gc);

// v with every identifier named like an element of `from` replaced by the same-position
// element of `to` (lists and pairs rebuilt, lists keeping their location codes).
Anyval* replace_identifiers(ItsAllocator* gc, Anyval* v, const Cons* from, const Cons* to);

// True for two unit values whose nine exponents are equal.
bool units_equal(const sAnyval* a, const sAnyval* b);

// The number of a big number (kind BigComplex: the pair of its real and imaginary texts, then an
// approximate number) cut to double precision: each present text read
// with "%lg" (a text that does not read gives 0); a part that reads as not finite gives the
// error value "overflow" (the real part is checked first). The conversion behind the engine
// pack's ConvertBigComplex2ComplexTrunc.
Anyval* big_number_to_complex(ItsAllocator* gc, const sAnyval* big);
