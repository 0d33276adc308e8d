// Colour planes: luminance of a red, green and blue set; palette expansion of indexed images.
#include <cmath>
#include <limits>

#include "img_support.h"
#include "numlib/image_geometry.h"
#include "numlib/matrix.h"
#include "numlib/sort.h"
#include "numlib/tiling.h"
#include "typed.h"

namespace numlib {
namespace {

template <class T>
void luminance(const _mat_set* set, _univ_mat* out) {
  const T* r = static_cast<const T*>(set->mats[0].data);
  const T* g = static_cast<const T*>(set->mats[1].data);
  const T* b = static_cast<const T*>(set->mats[2].data);
  T* o = static_cast<T*>(out->data);
  for (int32_t k = 0; k < out->nelem; ++k) {
    const long double y = (0.587L * g[k] + 0.299L * r[k]) + 0.114L * b[k];
    if constexpr (std::is_floating_point_v<T>) {
      o[k] = static_cast<T>(y);
    } else {
      constexpr long double top = std::numeric_limits<T>::max();
      o[k] = y >= top ? std::numeric_limits<T>::max() : static_cast<T>(std::floor(y + 0.5L));
    }
  }
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imgset_color_to_grayscale(const _mat_set* color, mutil_interrupt_context* ctx,
                                         _univ_mat* out) {
  if (const _mutil_errcode e = matset_verify_allsame(color)) return e;
  if (color->nmat != 3) return MUTIL_ERR_ILLEGAL_SIZE;
  if (const _mutil_errcode e = matuniv_validate(out)) return e;
  const _univ_mat& plane = color->mats[0];
  if (out->type != plane.type) return MUTIL_ERR_ILLEGAL_TYPE;
  if (!same_shape(out, &plane)) return MUTIL_ERR_ILLEGAL_SIZE;
  switch (plane.type) {
    case MUTIL_UINT8: luminance<uint8_t>(color, out); break;
    case MUTIL_UINT16: luminance<uint16_t>(color, out); break;
    case MUTIL_UINT32: luminance<uint32_t>(color, out); break;
    case MUTIL_DOUBLE: luminance<double>(color, out); break;
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
  Work work(ctx);
  return work.add(8.0 * out->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

_mutil_errcode imgset_color_from_palette(const _univ_mat* indexed, const _univ_mat* palette,
                                         mutil_interrupt_context* ctx, _mat_set* color) {
  if (const _mutil_errcode e = matset_verify_allsame(color)) return e;
  if (const _mutil_errcode e = matuniv_validate(indexed)) return e;
  if (const _mutil_errcode e = matuniv_validate(palette)) return e;
  if (indexed->type != MUTIL_UINT8 && indexed->type != MUTIL_UINT16 &&
      indexed->type != MUTIL_UINT32)
    return MUTIL_ERR_ILLEGAL_TYPE;
  if (color->nmat != 3) return MUTIL_ERR_ILLEGAL_SIZE;
  if (palette->type != color->mats[0].type) return MUTIL_ERR_ILLEGAL_TYPE;
  if (!same_shape(indexed, &color->mats[0]) || palette->ncol != 3) return MUTIL_ERR_ILLEGAL_SIZE;
  _univ_mat column = *indexed;
  column.nrow = indexed->nelem;
  column.ncol = 1;
  Scratch rows;
  if (const _mutil_errcode e = rows.alloc(indexed->nelem, 3, palette->type)) return e;
  if (const _mutil_errcode e = matuniv_table_lookup(palette, &column, ctx, &rows.m)) return e;
  _univ_mat packed = rows.m;
  packed.nrow = indexed->nrow;
  packed.ncol = 3 * indexed->ncol;
  if (const _mutil_errcode e = matset_untile(&packed, ctx, color)) return e;
  Work work(ctx);
  return work.add(15.0 * indexed->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

}  // extern "C"
