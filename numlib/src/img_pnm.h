// What the anymap readers share: the header, the element type from the maximum value and the
// check of a body's size against what the stream still holds.
#pragma once

#include <cstdint>
#include <cstdio>

#include "numlib/types.h"

namespace numlib {

// The magic's kind number and the two sizes (width first); comment lines may stand before each
// size. 2 for a null argument, 9 when a part cannot be read.
_mutil_errcode read_pnm_header(std::FILE* stream, int* kind, long* width, long* height);

// u8, u16 or u32 for a maximum value in (0, 4294967295]; 6 for anything else (NaN included).
_mutil_errcode pnm_element_type(double max_value, int32_t* type);

// Bytes left in a seekable stream; -1 when the stream cannot tell.
int64_t pnm_bytes_left(std::FILE* stream);

// 9 when a seekable stream holds fewer than `needed` bytes, so a header cannot make the
// reader allocate more than the file can fill.
_mutil_errcode pnm_check_body(std::FILE* stream, int64_t needed);

// 4 for sizes the library's matrices cannot hold.
_mutil_errcode pnm_check_size(long width, long height);

}  // namespace numlib
