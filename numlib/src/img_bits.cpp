// Bit rasters and bit text: the bodies of PBM files, written from a thresholded image and read
// into an image of any of four element types.
#include <cstring>

#include "img_pnm.h"
#include "numlib/image_files.h"
#include "numlib/image_points.h"
#include "numlib/matrix.h"
#include "numlib/matrix_io.h"
#include "sig_buffer.h"
#include "typed.h"
#include "ut_intrn.h"

namespace numlib {
namespace {

int64_t row_bytes(int32_t ncol) { return (int64_t{ncol} + 7) / 8; }

// Packed: one bit a pixel, rows starting on new bytes, a dark pixel a set bit, pad bits set.
_mutil_errcode write_packed(std::FILE* stream, const _u8_mat* levels, Work& work) {
  const int64_t per_row = row_bytes(levels->ncol);
  Buffer<uint8_t> packed;
  if (const _mutil_errcode e = packed.alloc(per_row * levels->nrow)) return e;
  for (int32_t r = 0; r < levels->nrow; ++r)
    pack_bits(levels->data + int64_t{r} * levels->ncol, levels->ncol, 0, packed.get() + r * per_row);
  if (work.add(5.0 * levels->nelem)) return MUTIL_ERR_INTERRUPT;
  const size_t n = static_cast<size_t>(packed.size());
  return std::fwrite(packed.get(), 1, n, stream) == n ? MUTIL_ERR_OK : MUTIL_ERR_IO;
}

// Text: "1" for a dark pixel, "0" for a light one, each but the last followed by the separator,
// a line break before a digit that would pass the line width.
_mutil_errcode write_text(std::FILE* stream, const _u8_mat* levels, const char* separator,
                          unsigned short line_width, Work& work) {
  if (!separator) separator = " ";
  const int64_t s = static_cast<int64_t>(std::strlen(separator));
  int64_t line = 0;
  for (int32_t i = 0; i < levels->nelem; ++i) {
    if (s + line + 1 > line_width) {
      work.count(1000);
      if (std::fputc('\n', stream) == EOF) return MUTIL_ERR_IO;
      if (work.poll()) return MUTIL_ERR_INTERRUPT;
      line = 0;
    }
    const int n = std::fprintf(stream, levels->data[i] ? "0%s" : "1%s",
                               i + 1 < levels->nelem ? separator : "");
    if (n < 0) return MUTIL_ERR_IO;
    line += n;
    work.count(1000.0 * n);
  }
  work.count(1000);
  return std::fputc('\n', stream) == EOF ? MUTIL_ERR_IO : MUTIL_ERR_OK;
}

// The next digit of bit text after white space, separators and comment lines: 0 or 1 for the
// pixel, or 9. Digits need no separator between them.
_mutil_errcode read_digit(std::FILE* stream, char separator, char comment, uint8_t* bit) {
  int c = std::fgetc(stream);
  if (c == EOF || !(c >= '0' && c <= '9')) {
    if (c != EOF && std::ungetc(c, stream) == EOF) return MUTIL_ERR_IO;
    if (const _mutil_errcode e = skip_separators(stream, separator, comment)) return e;
    c = std::fgetc(stream);
    if (!(c >= '0' && c <= '9')) return MUTIL_ERR_IO;
  }
  *bit = c != '0';
  return MUTIL_ERR_OK;
}

template <class T>
void fill_from_bits(const uint8_t* bits, T on, mutil_matrix<T>* image) {
  for (int32_t i = 0; i < image->nelem; ++i) image->data[i] = bits[i] ? T(0) : on;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imguniv_write_pbm(std::FILE* stream, const _univ_mat* image, double threshold,
                                 bool text, mutil_interrupt_context* ctx) {
  if (!stream || !image) return MUTIL_ERR_NULL_POINTER;
  if (image->type == MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  if (std::fprintf(stream, "P%d %ld %ld\n", text ? 1 : 4, long{image->ncol}, long{image->nrow}) <= 0)
    return MUTIL_ERR_IO;
  return imguniv_write_to_bits(stream, image, threshold, !text, " ", 70, ctx);
}

_mutil_errcode imguniv_write_to_bits(std::FILE* stream, const _univ_mat* image, double threshold,
                                     bool packed, const char* separator,
                                     unsigned short line_width, mutil_interrupt_context* ctx) {
  if (!stream || !image) return MUTIL_ERR_NULL_POINTER;
  TempMatrix levels;
  if (const _mutil_errcode e = matuniv_malloc(&levels.m, image->nrow, image->ncol, MUTIL_UINT8))
    return e;
  levels.owned = true;
  if (const _mutil_errcode e =
          imguniv_map_window_level(image, threshold, threshold, ctx, &levels.m))
    return e;
  Work work(ctx);
  const auto* bytes = view<uint8_t>(&levels.m);
  const _mutil_errcode e = packed ? write_packed(stream, bytes, work)
                                  : write_text(stream, bytes, separator, line_width, work);
  if (e) return e;
  return work.poll() ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

_mutil_errcode imguniv_read_from_bits(std::FILE* stream, _univ_scalar on_value, bool packed,
                                      long offset, char separator, char comment,
                                      mutil_interrupt_context* ctx, _univ_mat* image) {
  if (const _mutil_errcode e = matuniv_validate(image)) return e;
  if (!stream) return MUTIL_ERR_NULL_POINTER;
  if (packed && offset < 0) return MUTIL_ERR_ILLEGAL_VALUE;
  if (image->type != on_value.type) return MUTIL_ERR_ILLEGAL_TYPE;
  const int32_t n = image->nelem;
  Buffer<uint8_t> bits;
  if (const _mutil_errcode e = bits.alloc(n)) return e;
  Work work(ctx);
  if (packed) {
    if (offset > 0 && std::fseek(stream, offset, SEEK_CUR) != 0) return MUTIL_ERR_IO;
    const int64_t per_row = row_bytes(image->ncol);
    if (const _mutil_errcode e = pnm_check_body(stream, per_row * image->nrow)) return e;
    Buffer<uint8_t> raw;
    if (const _mutil_errcode e = raw.alloc(per_row * image->nrow)) return e;
    const size_t want = static_cast<size_t>(raw.size());
    if (std::fread(raw.get(), 1, want, stream) != want || std::ferror(stream)) return MUTIL_ERR_IO;
    for (int32_t r = 0; r < image->nrow; ++r)
      unpack_bits(raw.get() + r * per_row, image->ncol, 1, bits.get() + int64_t{r} * image->ncol);
    work.count(5.0 * n);
  } else {
    for (int32_t i = 0; i < n; ++i)
      if (const _mutil_errcode e = read_digit(stream, separator, comment, &bits[i])) return e;
    work.count(1000.0 * n);
  }
  if (work.poll()) return MUTIL_ERR_INTERRUPT;
  switch (image->type) {
    case MUTIL_UINT8: fill_from_bits(bits.get(), on_value.value.u8, view<uint8_t>(image)); break;
    case MUTIL_UINT16: fill_from_bits(bits.get(), on_value.value.u16, view<uint16_t>(image)); break;
    case MUTIL_UINT32: fill_from_bits(bits.get(), on_value.value.u32, view<uint32_t>(image)); break;
    case MUTIL_DOUBLE: fill_from_bits(bits.get(), on_value.value.dbl, view<double>(image)); break;
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
  return work.add(n) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

}  // extern "C"
