// What the multi-band image routines share: reading a pixel of any real element type.
#pragma once

#include <cstdint>

#include "numlib/types.h"

namespace numlib {

// Element i of a real matrix as a double (complex matrices are refused before this is used).
inline double band_value(const _univ_mat& m, int64_t i) {
  switch (m.type) {
    case MUTIL_UINT8: return static_cast<const uint8_t*>(m.data)[i];
    case MUTIL_UINT16: return static_cast<const uint16_t*>(m.data)[i];
    case MUTIL_SINT16: return static_cast<const int16_t*>(m.data)[i];
    case MUTIL_UINT32: return static_cast<const uint32_t*>(m.data)[i];
    case MUTIL_SINT32: return static_cast<const int32_t*>(m.data)[i];
    case MUTIL_FLOAT: return static_cast<const float*>(m.data)[i];
    default: return static_cast<const double*>(m.data)[i];
  }
}

// A 32-bit integer matrix (s32 or u32): 5 for other types.
inline _mutil_errcode check_int32(const _univ_mat* m) {
  return m->type == MUTIL_SINT32 || m->type == MUTIL_UINT32 ? MUTIL_ERR_OK : MUTIL_ERR_ILLEGAL_TYPE;
}

}  // namespace numlib
