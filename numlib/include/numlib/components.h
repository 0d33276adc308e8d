// Principal components of a set of integer matrices (one observation per element position).
#pragma once

#include "numlib/matrix_set.h"
#include "numlib/prefixes.h"
#include "numlib/types.h"

extern "C" {

NUMLIB_API _mutil_errcode matset_principal_components_analysis(const _mat_set* in,
                                                               mutil_interrupt_context* ctx,
                                                               _mat_set* out);
#define NUMLIB_PCA(P, M, T)                                                                    \
  NUMLIB_API _mutil_errcode P##_principal_components_analysis(                                 \
      const _mat_set* in, mutil_interrupt_context* ctx, _mat_set* out);
NUMLIB_INTEGER_TYPES(NUMLIB_PCA)
#undef NUMLIB_PCA

}  // extern "C"
