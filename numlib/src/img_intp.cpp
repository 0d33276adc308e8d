// Bilinear interpolation of an image at a real position.
#include "img_bilinear.h"
#include "img_support.h"
#include "numlib/image_geometry.h"
#include "numlib/matrix.h"
#include "typed.h"

using namespace numlib;

extern "C" {

_mutil_errcode imguniv_interpolate_linear(const _univ_mat* image, double row, double col,
                                          mutil_interrupt_context* ctx, double* value) {
  if (!value) return MUTIL_ERR_NULL_POINTER;
  if (const _mutil_errcode e = matuniv_validate(image)) return e;
  // Complex images have no real value to interpolate.
  if (image->type == MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  *value = bilinear(image->nrow, image->ncol, row, col, [&](int64_t r, int64_t c) {
    return element_as_double(image, r * image->ncol + c);
  });
  Work work(ctx);
  return work.add(32) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

}  // extern "C"
