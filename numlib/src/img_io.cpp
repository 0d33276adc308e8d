// Grey and colour anymaps (PGM, PPM and the PBM reading path) on C streams.
#include <cstring>

#include "img_pnm.h"
#include "numlib/image_files.h"
#include "numlib/matrix.h"
#include "numlib/matrix_io.h"
#include "numlib/sums.h"
#include "numlib/tiling.h"
#include "typed.h"

namespace numlib {
namespace {

constexpr uint8_t MSB_FIRST = 1;

// The largest element of a u8, u16 or u32 matrix; at least 1, since readers refuse a maximum
// value of 0.
_mutil_errcode largest_value(const _univ_mat* m, mutil_interrupt_context* ctx, unsigned long* out) {
  _univ_scalar lo{}, hi{};
  if (const _mutil_errcode e = matuniv_range(m, ctx, &lo, &hi)) return e;
  unsigned long v = 0;
  switch (m->type) {
    case MUTIL_UINT8: v = hi.value.u8; break;
    case MUTIL_UINT16: v = hi.value.u16; break;
    default: v = hi.value.u32; break;
  }
  *out = v == 0 ? 1 : v;
  return MUTIL_ERR_OK;
}

// Header and body of a grey or interleaved colour raster; `raw_kind` and `text_kind` are the
// magics' numbers. Wide samples are always written as text.
_mutil_errcode write_raster(std::FILE* stream, const _univ_mat* raster, long width, long height,
                            int text_kind, int raw_kind, bool text, mutil_interrupt_context* ctx) {
  unsigned long largest = 0;
  if (const _mutil_errcode e = largest_value(raster, ctx, &largest)) return e;
  const bool bytes = raster->type == MUTIL_UINT8;
  const int kind = text || !bytes ? text_kind : raw_kind;
  const int n = std::fprintf(stream, "P%d %ld %ld %lu\n", kind, width, height, largest);
  if (n <= 0) return MUTIL_ERR_IO;
  if (Work(ctx).add(1000.0 * n)) return MUTIL_ERR_INTERRUPT;
  if (kind == text_kind) return matuniv_write_ascii(stream, raster, " ", 70, ctx);
  return matuniv_write_raw(stream, raster, MSB_FIRST, ctx);
}

// The maximum value of a PGM or PPM header and the one character after it; the element type.
_mutil_errcode read_max_value(std::FILE* stream, int32_t* type) {
  double max_value = 0;
  if (std::fscanf(stream, "%lf", &max_value) != 1) return MUTIL_ERR_IO;
  if (std::fgetc(stream) == EOF) return MUTIL_ERR_IO;
  return pnm_element_type(max_value, type);
}

// Before the image is allocated: 4 beyond the library's size limit, 9 unless the stream can
// hold a body of `body_bytes`.
_mutil_errcode check_sizes(std::FILE* stream, long rows, long cols, int32_t type,
                           int64_t body_bytes) {
  if (storage_bytes(int32_t(rows), int32_t(cols), element_size(type)) == 0)
    return MUTIL_ERR_ILLEGAL_SIZE;
  return pnm_check_body(stream, body_bytes);
}

_mutil_errcode read_samples(std::FILE* stream, bool raw, mutil_interrupt_context* ctx,
                            _univ_mat* m) {
  return raw ? matuniv_read_raw(stream, 0, MSB_FIRST, ctx, m)
             : matuniv_read_ascii(stream, ' ', '#', ctx, m);
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imguniv_write_pgm(std::FILE* stream, const _univ_mat* image, bool text,
                                 mutil_interrupt_context* ctx) {
  if (!stream || !image) return MUTIL_ERR_NULL_POINTER;
  if (image->type != MUTIL_UINT8 && image->type != MUTIL_UINT16 && image->type != MUTIL_UINT32)
    return MUTIL_ERR_ILLEGAL_TYPE;
  if (const _mutil_errcode e = matuniv_validate(image)) return e;
  return write_raster(stream, image, image->ncol, image->nrow, 2, 5, text, ctx);
}

_mutil_errcode imguniv_read_pgm(std::FILE* stream, mutil_interrupt_context* ctx,
                                _univ_mat* image) {
  if (!stream || !image) return MUTIL_ERR_NULL_POINTER;
  int kind = 0;
  long width = 0, height = 0;
  if (const _mutil_errcode e = read_pnm_header(stream, &kind, &width, &height)) return e;
  int32_t type = MUTIL_UINT8;
  const bool bits = kind == 1 || kind == 4;
  if (kind == 2 || kind == 5) {
    if (const _mutil_errcode e = read_max_value(stream, &type)) return e;
  } else if (bits) {
    if (std::fgetc(stream) == EOF) return MUTIL_ERR_IO;
  } else {
    return MUTIL_ERR_ILLEGAL_VALUE;
  }
  if (const _mutil_errcode e = pnm_check_size(width, height)) return e;
  const int64_t samples = int64_t{height} * (kind == 4 ? (width + 7) / 8 : width);
  if (const _mutil_errcode e =
          check_sizes(stream, height, width, type, samples * (kind == 5 ? element_size(type) : 1)))
    return e;
  _univ_mat m{};
  if (const _mutil_errcode e = matuniv_malloc(&m, int32_t(height), int32_t(width), type)) return e;
  _mutil_errcode e;
  if (bits) {
    _univ_scalar on{};
    on.type = MUTIL_UINT8;
    on.value.u8 = 255;
    e = imguniv_read_from_bits(stream, on, kind == 4, 0, ' ', '#', ctx, &m);
  } else {
    e = read_samples(stream, kind == 5, ctx, &m);
  }
  if (e) {
    matuniv_free(&m);
    return e;
  }
  *image = m;
  return MUTIL_ERR_OK;
}

_mutil_errcode imgset_write_ppm(std::FILE* stream, const _mat_set* image, bool text,
                                mutil_interrupt_context* ctx) {
  if (!stream) return MUTIL_ERR_NULL_POINTER;
  if (const _mutil_errcode e = matset_verify_allsame(image)) return e;
  if (image->nmat != 3) return MUTIL_ERR_ILLEGAL_SIZE;
  const _univ_mat& first = image->mats[0];
  if (first.type != MUTIL_UINT8 && first.type != MUTIL_UINT16 && first.type != MUTIL_UINT32)
    return MUTIL_ERR_ILLEGAL_TYPE;
  TempMatrix work;
  if (const _mutil_errcode e = matuniv_malloc(&work.m, first.nrow, 3 * first.ncol, first.type))
    return e;
  work.owned = true;
  if (const _mutil_errcode e = matset_tile(image, ctx, &work.m)) return e;
  return write_raster(stream, &work.m, first.ncol, first.nrow, 3, 6, text, ctx);
}

_mutil_errcode imgset_read_ppm(std::FILE* stream, mutil_interrupt_context* ctx, _mat_set* image) {
  if (!stream || !image) return MUTIL_ERR_NULL_POINTER;
  int kind = 0;
  long width = 0, height = 0;
  if (const _mutil_errcode e = read_pnm_header(stream, &kind, &width, &height)) return e;
  if (kind != 3 && kind != 6) return MUTIL_ERR_ILLEGAL_VALUE;
  int32_t type = MUTIL_UINT8;
  if (const _mutil_errcode e = read_max_value(stream, &type)) return e;
  if (const _mutil_errcode e = pnm_check_size(width, height)) return e;
  if (width > INT32_MAX / 3) return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t samples = int64_t{height} * 3 * width;
  if (const _mutil_errcode e = check_sizes(stream, height, 3 * width, type,
                                           samples * (kind == 6 ? element_size(type) : 1)))
    return e;
  TempMatrix work;
  if (const _mutil_errcode e = matuniv_malloc(&work.m, int32_t(height), int32_t(3 * width), type))
    return e;
  work.owned = true;
  if (const _mutil_errcode e = read_samples(stream, kind == 6, ctx, &work.m)) return e;
  _mat_set set{};
  const int32_t three = 3;
  if (const _mutil_errcode e = matset_malloc(&set, 1, &three)) return e;
  if (const _mutil_errcode e = matset_malloc_matrices(&set, int32_t(height), int32_t(width), type)) {
    matset_free(&set);
    return e;
  }
  if (const _mutil_errcode e = matset_untile(&work.m, ctx, &set)) {
    matset_free_matrices(&set);
    matset_free(&set);
    return e;
  }
  *image = set;
  return MUTIL_ERR_OK;
}

}  // extern "C"
