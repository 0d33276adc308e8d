// Image regions: connected components (two-dimensional, 4 or 8 neighbours; stacks of slices,
// 6 neighbours) and region growing by greedy merging of polynomial regions.
#pragma once

#include "numlib/matrix_set.h"
#include "numlib/prefixes.h"
#include "numlib/types.h"

extern "C" {

// Labels 1..K in scan order of each component's first pixel into a u32 matrix; *count = K + 1.
// Components smaller than min_size (when above 1) are removed and the rest renumbered.
NUMLIB_API _mutil_errcode imguniv_connected_components(const _univ_mat* image,
                                                       int32_t eight_connected,
                                                       _univ_scalar object_value,
                                                       uint32_t min_size,
                                                       mutil_interrupt_context* ctx,
                                                       _univ_mat* labels, uint32_t* count);
// The typed labellers: X(prefix, record, element).
#define NUMLIB_COMPONENTS_TYPES(X) NUMLIB_INTEGER_TYPES_OF(X, img) NUMLIB_DBL(X, img)
#define NUMLIB_COMPONENTS(P, M, T)                                                             \
  NUMLIB_API _mutil_errcode P##_connected_components(const M* image, int32_t eight_connected,  \
                                                     T object_value, uint32_t min_size,        \
                                                     mutil_interrupt_context* ctx,             \
                                                     _u32_mat* labels, uint32_t* count);
NUMLIB_COMPONENTS_TYPES(NUMLIB_COMPONENTS)
#undef NUMLIB_COMPONENTS
// Slices of a set joined through the pixel at the same place in the previous slice;
// eight_connected has no effect.
NUMLIB_API _mutil_errcode imgset_connected_components_3d(const _mat_set* image,
                                                         int32_t eight_connected,
                                                         _univ_scalar object_value,
                                                         uint32_t min_size,
                                                         mutil_interrupt_context* ctx,
                                                         _mat_set* labels, uint32_t* count);

// Region growing: blocks of block_rows x block_cols merged pairwise (least cost per boundary
// length first) until target regions remain or the cheapest merge reaches scale. Every region
// is a polynomial of the given degree in the normalised coordinates (basis: low byte 0
// separable 1, x, y, x^2, y^2 ...; otherwise the tensor products x^i y^j).
NUMLIB_API _mutil_errcode imgset_region_grow_klm(
    const _mat_set* planes, const _univ_mat* weights, int32_t degree, uint8_t basis,
    int32_t block_rows, int32_t block_cols, int32_t target_regions, double scale,
    mutil_interrupt_context* ctx, _mat_set* approximation, _univ_mat* boundaries,
    _univ_mat* labels, _mat_set* coefficients, int32_t* region_count, double* final_scale);
NUMLIB_API _mutil_errcode imguniv_region_grow_klm(
    const _univ_mat* image, int32_t degree, uint8_t basis, int32_t block_rows,
    int32_t block_cols, int32_t target_regions, double scale, mutil_interrupt_context* ctx,
    _univ_mat* approximation, _univ_mat* boundaries, _univ_mat* labels,
    _univ_mat* coefficients, int32_t* region_count, double* final_scale);

}  // extern "C"
