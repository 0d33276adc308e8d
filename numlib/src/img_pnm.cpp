// Anymap headers and the size checks of their readers.
#include "img_pnm.h"

#include <cmath>

#include "ut_intrn.h"

namespace numlib {
namespace {

// One size: a decimal integer, after white space and comment lines.
_mutil_errcode read_size(std::FILE* stream, long* out) {
  if (std::fscanf(stream, "%ld", out) == 1) return MUTIL_ERR_OK;
  if (std::feof(stream) || std::ferror(stream)) return MUTIL_ERR_IO;
  if (const _mutil_errcode e = skip_separators(stream, ' ', '#')) return e;
  return std::fscanf(stream, "%ld", out) == 1 ? MUTIL_ERR_OK : MUTIL_ERR_IO;
}

}  // namespace

_mutil_errcode read_pnm_header(std::FILE* stream, int* kind, long* width, long* height) {
  if (!stream || !kind || !width || !height) return MUTIL_ERR_NULL_POINTER;
  if (std::fscanf(stream, "P%d", kind) != 1) return MUTIL_ERR_IO;
  if (const _mutil_errcode e = read_size(stream, width)) return e;
  return read_size(stream, height);
}

_mutil_errcode pnm_element_type(double max_value, int32_t* type) {
  if (!(max_value > 0) || max_value > 4294967295.0) return MUTIL_ERR_ILLEGAL_VALUE;
  *type = max_value <= 255 ? MUTIL_UINT8 : max_value <= 65535 ? MUTIL_UINT16 : MUTIL_UINT32;
  return MUTIL_ERR_OK;
}

int64_t pnm_bytes_left(std::FILE* stream) {
  const long here = std::ftell(stream);
  if (here < 0 || std::fseek(stream, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(stream);
  if (std::fseek(stream, here, SEEK_SET) != 0) return -1;
  return end < here ? -1 : int64_t{end} - here;
}

_mutil_errcode pnm_check_body(std::FILE* stream, int64_t needed) {
  const int64_t left = pnm_bytes_left(stream);
  return left >= 0 && left < needed ? MUTIL_ERR_IO : MUTIL_ERR_OK;
}

_mutil_errcode pnm_check_size(long width, long height) {
  if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX)
    return MUTIL_ERR_ILLEGAL_SIZE;
  return MUTIL_ERR_OK;
}

}  // namespace numlib
