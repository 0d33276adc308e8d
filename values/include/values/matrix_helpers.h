// Matrix helpers shared by the function packs: products, transposes, linear combinations,
// copies, stacking, column work, triangle packing and symmetry tests.
//
// Unless said otherwise a helper returns a message key: null on success, else "out of memory",
// "array size mismatch", "invalid dimension", "index out of bounds", "must be square" or
// "Unknown error". A result array comes back through the last argument. An absent plane reads
// as 0. Results are packed (stride = rows); a plane these helpers create on demand is zeroed
// and collected with its array.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// A.rows x B.cols product of the real planes. The result is made first: with the shapes in
// conflict it comes back unfilled with "array size mismatch". It gets a zeroed imaginary plane
// when either operand has one.
const char* MMprod(XfnCallContext* ctx, aMatrix* A, aMatrix* B, aMatrix*& out);
// A times v as a new real vector of A.rows elements.
const char* MVprod(XfnCallContext* ctx, aMatrix* A, aVector* v, aVector*& out);
// out = the sum of v[k] w[k] over the real planes.
const char* Vscalpr(aVector* v, aVector* w, double& out);
// A new real vector holding v's real elements.
const char* Vcopy(XfnCallContext* ctx, aVector* v, aVector*& out);
// Euclidean norm of the real elements.
double Vnorm2(aVector* v);
// Transpose of the real plane (the imaginary plane is not carried over).
const char* Mtrans(XfnCallContext* ctx, aMatrix* A, aMatrix*& out);
// a A + b B over the real planes; with b = 0 the result is a A and B's shape is not compared.
const char* Mvector(XfnCallContext* ctx, double a, aMatrix* A, double b, aMatrix* B, aMatrix*& out);

// A copy made by the allocator (compacted).
const char* matrix_copy(XfnCallContext* ctx, aMatrix* A, aMatrix*& out);
// A copy with both planes: the real plane all 0, the imaginary plane A's.
const char* matrix_copy_add_real(XfnCallContext* ctx, aMatrix* A, aMatrix*& out);
// A copy with both planes: the real plane A's, the imaginary plane all 0.
const char* matrix_copy_add_imag(XfnCallContext* ctx, aMatrix* A, aMatrix*& out);

// Stacking over the real planes (pack_three_c: over both planes; its result always has both).
// False, with out null, when the column (rows) counts differ or memory runs out.
bool pack_two_rr(XfnCallContext* ctx, aMatrix* A, aMatrix* B, aMatrix*& out);  // A over B
bool pack_two_r(XfnCallContext* ctx, aMatrix* A, aMatrix* B, aMatrix*& out);   // A beside B
bool pack_three_r(XfnCallContext* ctx, aMatrix* A, aMatrix* B, aMatrix* C, aMatrix*& out);
bool pack_three_c(XfnCallContext* ctx, aMatrix* A, aMatrix* B, aMatrix* C, aMatrix*& out);

// Copies column n of A's real plane into v's first A.rows real elements and zeroes those
// imaginary elements of v that exist. "invalid dimension" when A is empty or v is shorter
// than a column of A.
const char* MtoVcol(aMatrix* A, int n, aVector* v);
// Zeroes the real elements of column col from row from_row down.
void zero_col(int col, int from_row, aMatrix* A);
// Copies src's real elements into dst's real plane and zeroes dst's imaginary elements there,
// over the elements both arrays have.
void real_to_complex_v(aRealVec* src, aVector* dst);
void real_to_complex_m(aRealMatrix* src, aMatrix* dst);

// The lower triangle of a square A, column by column from the diagonal down, as a new real
// vector of n (n + 1) / 2 elements. out null (and no message) when A or its real plane is null.
const char* lower_matrix_2_vector(XfnCallContext* ctx, aMatrix* A, aVector*& out);
// The inverse: an n x n real array from a packed vector of n (n + 1) / 2 elements
// ("invalid dimension" for any other length); the strictly upper part is 0.
const char* vector_2_lower_matrix(XfnCallContext* ctx, aVector* v, aMatrix*& out);
// Scales each column (both planes) to unit Euclidean norm; the first column of norm 0 ends the
// scan, leaving it and the later columns unchanged.
void renormalize_matrix_cols(aMatrix* A);

// out = true when A equals its conjugate transpose exactly (false for a non-square A).
const char* hermtest(aMatrix* A, bool& out);
// True when A is square and equals its transpose exactly in both planes.
bool symmetry(aMatrix* A);
// True when A has no imaginary plane or an all-zero one (a NaN part is not zero).
bool imaginary_all_zero(const aMatrix* A);
// The same; an all-zero plane is released and removed. False for a null A.
bool pure_real(aMatrix* A);
