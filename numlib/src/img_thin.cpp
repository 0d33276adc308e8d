// Thinning and skeletons: a parallel, table-driven removal of candidate pixels whose
// neighbourhood of candidates the keep table does not protect, until nothing changes.
#include <array>

#include "img_support.h"
#include "numlib/image_shapes.h"
#include "sig_buffer.h"

namespace numlib {
namespace {

using Table = std::array<uint8_t, 512>;

constexpr uint16_t THIN_CANDIDATES[] = {
    19,  22,  23,  25,  26,  27,  31,  50,  52,  54,  55,  63,  88,  89,  90,  91,  94,
    95,  127, 152, 153, 176, 208, 216, 217, 219, 223, 240, 304, 308, 310, 311, 319, 400,
    408, 409, 432, 436, 438, 439, 464, 472, 473, 475, 496, 500, 502, 504, 505, 508};
constexpr uint16_t THIN_REMOVED[] = {
    16,  18,  20,  21,  24,  26,  28,  30,  49,  50,  51,  54,  55,  56,  57,  60,  61,
    81,  82,  84,  112, 120, 124, 126, 145, 146, 147, 148, 150, 152, 176, 180, 186, 190,
    210, 211, 214, 246, 272, 273, 274, 276, 280, 306, 310, 312, 313, 336, 376, 402, 403,
    406, 432, 435, 436, 438, 441, 442, 496};
constexpr uint16_t SKELETON_CANDIDATES[] = {
    23,  26,  31,  50,  55,  63,  88,  89,  91,  95,  127, 176, 217, 219, 223, 255, 308, 310,
    311, 319, 383, 436, 438, 439, 447, 464, 472, 473, 475, 479, 496, 500, 502, 503, 504, 505,
    507, 508, 509, 510};
constexpr uint16_t SKELETON_REMOVED[] = {
    16,  19,  21,  22,  23,  25,  28,  29,  30,  49,  51,  52,  53,  56,  57,  60,  61,  81,
    82,  83,  84,  86,  89,  90,  92,  94,  112, 114, 116, 120, 124, 145, 146, 147, 148, 150,
    152, 153, 180, 208, 209, 210, 211, 212, 214, 240, 244, 273, 274, 275, 276, 278, 280, 281,
    304, 305, 306, 307, 308, 312, 313, 336, 344, 368, 376, 400, 401, 402, 403, 404, 406, 408,
    409, 464};

// 1 for the listed codes.
template <size_t N>
constexpr Table listed(const uint16_t (&codes)[N]) {
  Table t{};
  for (uint16_t c : codes) t[c] = 1;
  return t;
}
// 1 for every code holding the centre (16) except the listed ones.
template <size_t N>
constexpr Table all_but(const uint16_t (&codes)[N]) {
  Table t{};
  for (int c = 0; c < 512; ++c) t[c] = (c & 16) ? 1 : 0;
  for (uint16_t c : codes) t[c] = 0;
  return t;
}

constexpr Table THIN_CANDIDATE = listed(THIN_CANDIDATES);
constexpr Table THIN_KEEP = all_but(THIN_REMOVED);
constexpr Table SKELETON_CANDIDATE = listed(SKELETON_CANDIDATES);
constexpr Table SKELETON_KEEP = all_but(SKELETON_REMOVED);

// Neighbourhood code of (r, c) in a 0/1 map: weights 1, 8, 64 / 2, 16, 128 / 4, 32, 256.
int code_at(const uint8_t* m, int64_t R, int64_t C, int64_t r, int64_t c) {
  int code = 0;
  for (int dc = -1; dc <= 1; ++dc) {
    for (int dr = -1; dr <= 1; ++dr) {
      const int bit = (dc + 1) * 3 + (dr + 1);
      const int64_t y = r + dr, x = c + dc;
      if (y >= 0 && y < R && x >= 0 && x < C && m[y * C + x]) code |= 1 << bit;
    }
  }
  return code;
}

// Maps a whole 0/1 image through the table of its neighbourhood codes.
void map_codes(const uint8_t* in, int64_t R, int64_t C, const Table& table, uint8_t* out) {
  for (int64_t r = 0; r < R; ++r)
    for (int64_t c = 0; c < C; ++c) out[r * C + c] = table[code_at(in, R, C, r, c)];
}

bool thinning_type(int32_t type) {
  return type == MUTIL_UINT8 || type == MUTIL_UINT16 || type == MUTIL_SINT32 ||
         type == MUTIL_DOUBLE;
}

_mutil_errcode thin(const _univ_mat* image, const _univ_scalar& fg, const _univ_scalar& bg,
                    const Table& candidates, const Table& keep, mutil_interrupt_context* ctx,
                    _univ_mat* out) {
  if (const _mutil_errcode e = matuniv_validate(image)) return e;
  if (const _mutil_errcode e = matuniv_validate(out)) return e;
  if (image->type != out->type || fg.type != out->type || bg.type != out->type)
    return MUTIL_ERR_ILLEGAL_TYPE;
  // Only these types can be written back; the others are refused before any work.
  if (!thinning_type(out->type)) return MUTIL_ERR_ILLEGAL_TYPE;
  if (!same_shape(image, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (same_value(fg, bg, true)) return MUTIL_ERR_ILLEGAL_VALUE;
  const int64_t R = image->nrow, C = image->ncol, n = R * C;
  Buffer<uint8_t> b, a, k;
  if (const _mutil_errcode e = b.alloc(n)) return e;
  if (const _mutil_errcode e = a.alloc(n)) return e;
  if (const _mutil_errcode e = k.alloc(n)) return e;
  const double f = scalar_as_double(fg);
  for (int64_t i = 0; i < n; ++i) b[i] = element_as_double(image, i) == f ? 1 : 0;
  Work work(ctx);
  if (work.add(3.0 * n)) return MUTIL_ERR_INTERRUPT;
  for (bool changed = true; changed;) {
    map_codes(b.get(), R, C, candidates, a.get());
    if (work.add(12.0 * n)) return MUTIL_ERR_INTERRUPT;
    map_codes(a.get(), R, C, keep, k.get());
    if (work.add(12.0 * n)) return MUTIL_ERR_INTERRUPT;
    changed = false;
    for (int64_t i = 0; i < n; ++i) {
      if (b[i] && a[i] && !k[i]) {
        b[i] = 0;
        changed = true;
      }
    }
    if (work.add(6.0 * n)) return MUTIL_ERR_INTERRUPT;
  }
  for (int64_t i = 0; i < n; ++i) store_scalar(out, i, b[i] ? fg : bg);
  return MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imguniv_binary_thin(const _univ_mat* image, _univ_scalar foreground,
                                   _univ_scalar background, mutil_interrupt_context* ctx,
                                   _univ_mat* out) {
  return thin(image, foreground, background, THIN_CANDIDATE, THIN_KEEP, ctx, out);
}

_mutil_errcode imguniv_binary_skeleton(const _univ_mat* image, _univ_scalar foreground,
                                       _univ_scalar background, mutil_interrupt_context* ctx,
                                       _univ_mat* out) {
  return thin(image, foreground, background, SKELETON_CANDIDATE, SKELETON_KEEP, ctx, out);
}

}  // extern "C"
