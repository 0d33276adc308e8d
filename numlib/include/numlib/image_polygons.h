// Polygons and boundary chains: tracing a region's outer boundary as a run-length chain code,
// chain to polygon, area-coverage and line rendering, polygon features, polar conversion,
// convex hulls, point tests, Hausdorff distance, corresponding points, resampling and
// simplification. A polygon is a double n x 2 matrix of (x = column, y = row) points, closed
// implicitly; pixel (r, c) is the unit square centred on (c, r); positive signed area runs
// clockwise on the screen.
#pragma once

#include "numlib/prefixes.h"
#include "numlib/types.h"

// A run-length chain: element i is runs[i] steps in direction codes[i] (0 east, then clockwise
// in steps of 45 degrees: 2 south, 4 west, 6 north).
struct _pgn_chain {
  int32_t start_row;
  int32_t start_col;
  int32_t length;
  int32_t* runs;
  uint8_t* codes;
};

extern "C" {

NUMLIB_API _mutil_errcode pgn_chain_malloc(_pgn_chain* chain, int32_t length);
NUMLIB_API _mutil_errcode pgn_chain_realloc(_pgn_chain* chain, int32_t length);
NUMLIB_API _mutil_errcode pgn_chain_free(_pgn_chain* chain);

// The outer boundary of the region of pixels equal to the seed's, clockwise from the leftmost
// pixel of the seed's run; an isolated pixel gives an empty chain.
NUMLIB_API _mutil_errcode pgnuniv_boundary_chain_from_region(const _univ_mat* image,
                                                             int32_t seed_row, int32_t seed_col,
                                                             mutil_interrupt_context* ctx,
                                                             _pgn_chain* chain);
#define NUMLIB_TRACE(P, M, T)                                                                  \
  NUMLIB_API _mutil_errcode P##_boundary_chain_from_region(const M* image, int32_t seed_row,   \
                                                           int32_t seed_col,                   \
                                                           mutil_interrupt_context* ctx,       \
                                                           _pgn_chain* chain);
NUMLIB_IMAGE_TYPES_OF(NUMLIB_TRACE, pgn)
NUMLIB_U32(NUMLIB_TRACE, pgn)
#undef NUMLIB_TRACE

// The polygon along the outer pixel edges of a traced region (allocated here).
NUMLIB_API _mutil_errcode pgnuniv_boundary_chain_to_polygon(const _pgn_chain* chain,
                                                            mutil_interrupt_context* ctx,
                                                            _univ_mat* polygon);
NUMLIB_API _mutil_errcode pgndbl_boundary_chain_to_polygon(const _pgn_chain* chain,
                                                           mutil_interrupt_context* ctx,
                                                           _dbl_mat* polygon);

// Signed area of each pixel inside the polygon (winding adds; anticlockwise negates).
NUMLIB_API _mutil_errcode pgnuniv_render_region(const _univ_mat* polygon,
                                                mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode pgndbl_render_region(const _dbl_mat* polygon,
                                               mutil_interrupt_context* ctx, _dbl_mat* out);

// The polygon's edges as 8-connected lines of the line value over the background.
NUMLIB_API _mutil_errcode pgnuniv_render_line(const _univ_mat* polygon, uint8_t closed,
                                              _univ_scalar line, _univ_scalar background,
                                              mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode pgndbl_render_line(const _dbl_mat* polygon, uint8_t closed,
                                             _univ_scalar line, _univ_scalar background,
                                             mutil_interrupt_context* ctx, _univ_mat* out);

// Centroid, signed area, perimeter and bounds of a polygon of at least three points; the
// centroid is left as it was for a zero area.
NUMLIB_API _mutil_errcode pgnuniv_shape_features(const _univ_mat* polygon,
                                                 mutil_interrupt_context* ctx, double* cx,
                                                 double* cy, double* area, double* perimeter,
                                                 double* min_x, double* max_x, double* min_y,
                                                 double* max_y);
NUMLIB_API _mutil_errcode pgndbl_shape_features(const _dbl_mat* polygon,
                                                mutil_interrupt_context* ctx, double* cx,
                                                double* cy, double* area, double* perimeter,
                                                double* min_x, double* max_x, double* min_y,
                                                double* max_y);

// (x, y) about a centre to (radius, angle in [0, 2 pi)) and back.
NUMLIB_API _mutil_errcode pgnuniv_rectangular_to_polar(const _univ_mat* rect, double cx,
                                                       double cy, mutil_interrupt_context* ctx,
                                                       _univ_mat* polar);
NUMLIB_API _mutil_errcode pgndbl_rectangular_to_polar(const _dbl_mat* rect, double cx, double cy,
                                                      mutil_interrupt_context* ctx,
                                                      _dbl_mat* polar);
NUMLIB_API _mutil_errcode pgnuniv_rectangular_from_polar(_univ_mat* rect, double cx, double cy,
                                                         mutil_interrupt_context* ctx,
                                                         const _univ_mat* polar);
NUMLIB_API _mutil_errcode pgndbl_rectangular_from_polar(_dbl_mat* rect, double cx, double cy,
                                                        mutil_interrupt_context* ctx,
                                                        const _dbl_mat* polar);

// Gift-wrapping hull (allocated here), anticlockwise on the screen from the lowest point.
NUMLIB_API _mutil_errcode pgnuniv_convex_hull(const _univ_mat* points,
                                              mutil_interrupt_context* ctx, _univ_mat* hull);
NUMLIB_API _mutil_errcode pgndbl_convex_hull(const _dbl_mat* points, mutil_interrupt_context* ctx,
                                             _dbl_mat* hull);
NUMLIB_API _mutil_errcode pgns32_convex_hull(const _s32_mat* points, mutil_interrupt_context* ctx,
                                             _s32_mat* hull);

// Status 0 inside (even-odd), 1 outside, 2 on the boundary; count is the winding count.
NUMLIB_API _mutil_errcode pgnuniv_point_test(const _univ_mat* polygon, double x, double y,
                                             mutil_interrupt_context* ctx, int32_t* status,
                                             int32_t* count);
NUMLIB_API _mutil_errcode pgndbl_point_test(const _dbl_mat* polygon, double x, double y,
                                            mutil_interrupt_context* ctx, int32_t* status,
                                            int32_t* count);

// Comparison and resampling; closed non-zero treats the points as a closed polygon.
NUMLIB_API _mutil_errcode pgnuniv_distance_hausdorff(const _univ_mat* a, const _univ_mat* b,
                                                     int32_t closed,
                                                     mutil_interrupt_context* ctx,
                                                     double* distance);
NUMLIB_API _mutil_errcode pgndbl_distance_hausdorff(const _dbl_mat* a, const _dbl_mat* b,
                                                    int32_t closed, mutil_interrupt_context* ctx,
                                                    double* distance);
NUMLIB_API _mutil_errcode pgnuniv_correspond_points(const _univ_mat* a, const _univ_mat* b,
                                                    int32_t closed, mutil_interrupt_context* ctx,
                                                    _univ_mat* out);
NUMLIB_API _mutil_errcode pgndbl_correspond_points(const _dbl_mat* a, const _dbl_mat* b,
                                                   int32_t closed, mutil_interrupt_context* ctx,
                                                   _dbl_mat* out);
NUMLIB_API _mutil_errcode pgnuniv_resample_linear(const _univ_mat* in, int32_t closed,
                                                  mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode pgndbl_resample_linear(const _dbl_mat* in, int32_t closed,
                                                 mutil_interrupt_context* ctx, _dbl_mat* out);
NUMLIB_API _mutil_errcode pgnuniv_smooth(const _univ_mat* in, double tolerance, int32_t closed,
                                         mutil_interrupt_context* ctx, _univ_mat* out);
NUMLIB_API _mutil_errcode pgndbl_smooth(const _dbl_mat* in, double tolerance, int32_t closed,
                                        mutil_interrupt_context* ctx, _dbl_mat* out);

}  // extern "C"
