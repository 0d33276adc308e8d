// "stack" and the joining kernel it shares with "augment".
//
// The shape and the planes of the result follow from the arguments alone, so a first pass
// checks every argument and sizes the result, and a second copies the blocks into planes
// allocated once: the same matrix as growing the planes block by block, without copying
// them again for every argument.
#include "matrixlib/stack.h"

#include <cstdint>

#include "shape_values.h"
#include "stack_join.h"
#include "valuehelpers/builtin_entry.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

namespace stack_join {
namespace {

struct Layout {
  int64_t along = 0;   // running block count along the direction (rows down, columns across)
  int64_t across = 0;  // fixed extent across it, 0 until the first block
  bool real = false;
  bool imag = false;
  bool marked = false;
};

// A block's extents: along the direction and across it.
struct Extent {
  int64_t along;
  int64_t across;
};

Extent extent_of(const aMatrix* m, Direction d) {
  return d == Direction::down ? Extent{m->rows(), m->cols()} : Extent{m->cols(), m->rows()};
}

// First pass: null when every argument fits, else the error value of the first that does not.
Anyval* measure(XfnCallContext* ctx, Anyval** args, int count, Direction d, Layout& out) {
  for (int k = 0; k < count; ++k) {
    const int argno = k + 1;
    Anyval* arg = args[k];
    if (shape_values::is_number(arg) || shape_values::is_string(arg)) {
      if (out.across > 1) return error_value(ctx, keys::ARGUMENT_DIMENSION_MISMATCH, argno);
      out.across = 1;
      out.along += 1;
      if (shape_values::is_string(arg)) {
        out.real = true;
      } else {
        const scalar_val& z = as<aComplex>(arg)->data;
        if (z.rp != 0 || z.ip == 0) out.real = true;
        if (z.ip != 0) out.imag = true;
      }
    } else if (shape_values::is_matrix(arg)) {
      const aMatrix* m = as<aMatrix>(arg);
      const Extent e = extent_of(m, d);
      if (out.across == 0) {
        out.across = e.across;
      } else if (e.across != out.across) {
        return error_value(ctx, keys::ARRAY_SIZE_MISMATCH, argno);
      }
      out.along += e.along;
      if (m->data.rvp != nullptr) out.real = true;
      if (m->data.ivp != nullptr) out.imag = true;
      // Side by side, a block without a real plane brings the imaginary plane.
      if (d == Direction::across && m->data.rvp == nullptr) out.imag = true;
      if (matrixlib_detail::is_nested(m)) out.marked = true;
    } else {
      return error_value(ctx, keys::XFN_MUST_BE_STRING_SCALAR_OR_ARRAY, argno);
    }
    if (out.along > INT32_MAX) throw keys::SIZE_TOO_LARGE;
  }
  return nullptr;
}

// Copies block m into plane `to` (stride `stride`) starting at block offset `at`.
void copy_block(const aMatrix* m, const double* from, double* to, int64_t stride, int64_t at,
                Direction d) {
  const int64_t rows = m->rows();
  const int64_t cols = m->cols();
  for (int64_t j = 0; j < cols; ++j) {
    double* column = d == Direction::down ? to + at + j * stride : to + (at + j) * stride;
    shape_values::copy_words(column, from + j * m->_anr, rows);
  }
}

}  // namespace

Anyval* join(XfnCallContext* ctx, Anyval** args, int count, Direction d) {
  Layout layout;
  if (Anyval* e = measure(ctx, args, count, d, layout)) return e;
  const int64_t rows = d == Direction::down ? layout.along : layout.across;
  const int64_t cols = d == Direction::down ? layout.across : layout.along;
  const int64_t n = shape_values::plane_elements(rows, cols);

  shape_values::Planes planes(ctx->gc);
  if (!planes.make(n, layout.real, layout.imag)) throw keys::OUT_OF_MEMORY;

  int64_t at = 0;  // offset of the next block along the direction
  // Position of a 1 x 1 block in a plane of stride `rows`.
  auto cell = [&](int64_t offset) { return d == Direction::down ? offset : offset * rows; };
  for (int k = 0; k < count; ++k) {
    Anyval* arg = args[k];
    if (shape_values::is_number(arg)) {
      const scalar_val& z = as<aComplex>(arg)->data;
      if (z.rp != 0) planes.re[cell(at)] = z.rp;
      if (z.ip != 0) planes.im[cell(at)] = z.ip;
      at += 1;
    } else if (shape_values::is_string(arg)) {
      planes.re[cell(at)] = make_embedded(arg);
      at += 1;
    } else {
      const aMatrix* m = as<aMatrix>(arg);
      if (m->data.rvp != nullptr) copy_block(m, m->data.rvp, planes.re, rows, at, d);
      if (m->data.ivp != nullptr) copy_block(m, m->data.ivp, planes.im, rows, at, d);
      at += extent_of(m, d).along;
    }
  }

  aMatrix* result = planes.adopt(static_cast<int>(rows), static_cast<int>(cols), 0,
                                 static_cast<uint32_t>(n * 8));
  if (result == nullptr) throw keys::OUT_OF_MEMORY;
  if (layout.marked) result->_flags |= MATRIX_HAS_EMBEDDED;
  return value_of(result);
}

Anyval* join_entry(XfnCallContext* ctx, int count, Anyval** args, Direction d) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (count < 2) return error_value(ctx, keys::TOO_FEW_ARGUMENTS);
    return join(ctx, args, count, d);
  });
}

}  // namespace stack_join

Anyval* stack(XfnCallContext* ctx, Anyval** args, int count) {
  return stack_join::join(ctx, args, count, stack_join::Direction::down);
}

Anyval* stack(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return stack_join::join_entry(ctx, count, args, stack_join::Direction::down);
}
