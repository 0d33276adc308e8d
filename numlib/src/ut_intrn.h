// Internal routines of the raw and text readers and writers.
#pragma once

#include <cstdint>
#include <cstdio>

#include "numlib/types.h"

namespace numlib {

// Copies the k significant bytes of n integers between element sizes and byte orders; the
// flags are zero for least significant byte first. Zero bytes fill the high-order end.
_mutil_errcode convert_element_bytes(const void* src, int32_t n, uint32_t k, uint32_t src_size,
                                     uint32_t dst_size, uint8_t src_big, uint8_t dst_big,
                                     void* dst);

// Packs n bytes one bit each, most significant bit first; polarity 0 inverts the bytes.
_mutil_errcode pack_bits(const uint8_t* bytes, int32_t n, uint8_t polarity, uint8_t* dst);
// Unpacks n bits into bytes of 0 or 1.
_mutil_errcode unpack_bits(const uint8_t* packed, int32_t n, uint8_t polarity, uint8_t* dst);

// Skips white space, the separator and comment lines up to the next item; 9 at end of input.
_mutil_errcode skip_separators(std::FILE* stream, char separator, char comment);

}  // namespace numlib
