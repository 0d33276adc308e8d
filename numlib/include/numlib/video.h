// Motion between the frames of an image sequence.
#pragma once

#include "numlib/matrix_set.h"
#include "numlib/types.h"

extern "C" {

// Horn-Schunck optical flow: derivative kind 0 (two frames), 1 (three) or 2 (five); the flow
// components hold the starting estimate on entry.
NUMLIB_API _mutil_errcode vidset_optical_flow_horn_schunck(
    const _mat_set* frames, int32_t kind, int32_t max_iterations, double tolerance,
    double alpha, mutil_interrupt_context* ctx, _univ_mat* row_flow, _univ_mat* col_flow,
    int32_t* iterations, double* change);

}  // extern "C"
