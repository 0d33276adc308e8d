// Internal routines of the raw and text readers and writers.
#include "ut_intrn.h"

#include <cstring>

namespace numlib {
namespace {

void swap_element(const uint8_t* s, uint8_t* d, uint32_t k) {
  if (k == 2) {
    uint16_t v;
    std::memcpy(&v, s, 2);
    v = __builtin_bswap16(v);
    std::memcpy(d, &v, 2);
  } else if (k == 4) {
    uint32_t v;
    std::memcpy(&v, s, 4);
    v = __builtin_bswap32(v);
    std::memcpy(d, &v, 4);
  } else {
    uint64_t v;
    std::memcpy(&v, s, 8);
    v = __builtin_bswap64(v);
    std::memcpy(d, &v, 8);
  }
}

}  // namespace

_mutil_errcode convert_element_bytes(const void* src, int32_t n, uint32_t k, uint32_t src_size,
                                     uint32_t dst_size, uint8_t src_big, uint8_t dst_big,
                                     void* dst) {
  if (!src || !dst) return MUTIL_ERR_NULL_POINTER;
  if (n < 1 || k == 0 || src_size == 0 || dst_size == 0) return MUTIL_ERR_ILLEGAL_VALUE;
  if (src_size < k || dst_size < k) return MUTIL_ERR_ILLEGAL_SIZE;
  const bool sb = src_big != 0, db = dst_big != 0;
  if (k == src_size && k == dst_size && sb == db) {
    std::memmove(dst, src, static_cast<size_t>(n) * k);
    return MUTIL_ERR_OK;
  }
  const auto* s = static_cast<const uint8_t*>(src);
  auto* d = static_cast<uint8_t*>(dst);
  if (k == src_size && k == dst_size && (k == 2 || k == 4 || k == 8)) {
    // Whole elements in the other byte order: one swap each.
    for (int32_t e = 0; e < n; ++e, s += k, d += k) swap_element(s, d, k);
    return MUTIL_ERR_OK;
  }
  const uint32_t pad = dst_size - k;
  for (int32_t e = 0; e < n; ++e) {
    if (db && pad > 0) d = static_cast<uint8_t*>(std::memset(d, 0, pad)) + pad;
    if (sb) s += src_size - k;
    if (sb == db) {
      std::memcpy(d, s, k);
    } else {
      for (uint32_t b = 0; b < k; ++b) d[b] = s[k - 1 - b];
    }
    d += k;
    s += k;
    if (!db && pad > 0) d = static_cast<uint8_t*>(std::memset(d, 0, pad)) + pad;
    if (!sb) s += src_size - k;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode pack_bits(const uint8_t* bytes, int32_t n, uint8_t polarity, uint8_t* dst) {
  if (!bytes || !dst) return MUTIL_ERR_NULL_POINTER;
  if (n <= 0) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t g = 0; g < n; g += 8) {
    uint8_t byte = 0;
    for (int32_t b = 0; b < 8; ++b)
      if (g + b < n && bytes[g + b] != 0) byte |= static_cast<uint8_t>(0x80 >> b);
    dst[g / 8] = polarity ? byte : static_cast<uint8_t>(~byte);
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode unpack_bits(const uint8_t* packed, int32_t n, uint8_t polarity, uint8_t* dst) {
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t byte = polarity ? packed[i / 8] : static_cast<uint8_t>(~packed[i / 8]);
    dst[i] = (byte >> (7 - i % 8)) & 1;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode skip_separators(std::FILE* stream, char separator, char comment) {
  if (!stream) return MUTIL_ERR_NULL_POINTER;
  for (;;) {
    const int c = std::fgetc(stream);
    if (c == EOF) return MUTIL_ERR_IO;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' ||
        (separator != 0 && c == static_cast<unsigned char>(separator)))
      continue;
    if (comment != 0 && c == static_cast<unsigned char>(comment)) {
      int d;
      while ((d = std::fgetc(stream)) != '\n')
        if (d == EOF) return MUTIL_ERR_IO;
      continue;
    }
    return std::ungetc(c, stream) == EOF ? MUTIL_ERR_IO : MUTIL_ERR_OK;
  }
}

}  // namespace numlib
