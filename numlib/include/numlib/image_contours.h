// Active contours (snakes) pulled towards image edges, and minimal paths traced on fast-marching
// arrival times. Contours are double n x 2 matrices of (x = column, y = row) points; paths come
// as run-length chains and (row, column) polygons.
#pragma once

#include "numlib/image_polygons.h"
#include "numlib/types.h"

// Parameters of a snake run; a null record selects the defaults. The output record receives the
// weights and step as used and, in max_iterations, the number of accepted iterations.
struct snake_params {
  int32_t boundary;  // 1 closed, 3 open with free ends
  double alpha;      // elasticity
  double beta;       // rigidity
  double gamma;      // image force
  double step;
  int32_t max_iterations;
  double move_tolerance;
  double stop_fraction;
};

extern "C" {

// energy = 1 / (1 + |derivative-of-Gaussian gradient|), a double matrix of the image's shape.
NUMLIB_API _mutil_errcode imguniv_snake_edge_energy(const _univ_mat* image, double sigma,
                                                    mutil_interrupt_context* ctx,
                                                    _univ_mat* energy);
NUMLIB_API _mutil_errcode imguniv_snake_minimize(const _univ_mat* energy,
                                                 const _univ_mat* grad_row,
                                                 const _univ_mat* grad_col,
                                                 const _univ_mat* initial, bool auto_weights,
                                                 const snake_params* params,
                                                 mutil_interrupt_context* ctx,
                                                 snake_params* params_out, _univ_mat* contour);
NUMLIB_API _mutil_errcode imguniv_snake(const _univ_mat* image, const _univ_mat* initial,
                                        double sigma, bool auto_weights,
                                        const snake_params* params, mutil_interrupt_context* ctx,
                                        snake_params* params_out, _univ_mat* contour);

// Distance of every pixel to the nearest Canny edge pixel (double, the image's shape).
NUMLIB_API _mutil_errcode imguniv_potential_canny(const _univ_mat* image, double sigma,
                                                  double low, double high,
                                                  mutil_interrupt_context* ctx,
                                                  _univ_mat* potential);
// Arrival times from the source over a potential (1e37 where the front never arrives).
NUMLIB_API _mutil_errcode imguniv_minpath_levelset_from_potential(const _univ_mat* potential,
                                                                  int32_t source_row,
                                                                  int32_t source_col,
                                                                  mutil_interrupt_context* ctx,
                                                                  _univ_mat* levelset);
// The path from the target back to the source; chain or polygon may be null, not both.
NUMLIB_API _mutil_errcode imguniv_minpath_from_levelset(const _univ_mat* levelset,
                                                        int32_t source_row, int32_t source_col,
                                                        int32_t target_row, int32_t target_col,
                                                        mutil_interrupt_context* ctx,
                                                        _pgn_chain* chain, _univ_mat* polygon);
NUMLIB_API _mutil_errcode imguniv_minpath_from_potential(const _univ_mat* potential,
                                                         int32_t source_row, int32_t source_col,
                                                         int32_t target_row, int32_t target_col,
                                                         mutil_interrupt_context* ctx,
                                                         _pgn_chain* chain, _univ_mat* polygon);

}  // extern "C"
