// The engine-facing constructors of matrices, lists and units. Plain functions: no
// floating-point guard; failures come back as error values without argument number.
#include <cmath>
#include <cstdint>
#include <limits>

#include "valuehelpers/value_casts.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"
#include "valueops/constructors.h"
#include "valueops/executors.h"

namespace {

bool is_record(const sAnyval* v) { return v != nullptr && !is_pseudo_pointer(v); }
bool is_number(const sAnyval* v) { return is_record(v) && v->type == Num; }
bool is_array(const sAnyval* v) { return is_record(v) && (v->type == Mat || v->type == UMat); }

// A NaN element is stored as the default NaN, so no number can read as an embedded reference.
double plain(double x) { return std::isnan(x) ? std::numeric_limits<double>::quiet_NaN() : x; }

// floor of the real part as a count; false for values no argument count can match.
bool floor_count(const sAnyval* v, int64_t& out) {
  const double f = std::floor(reinterpret_cast<const sComplex*>(v)->data.rp);
  if (std::isnan(f) || f < std::numeric_limits<int32_t>::min() ||
      f > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int64_t>(f);
  return true;
}

struct ElementNeeds {
  bool real = false;      // some number has a non-zero real part
  bool imag = false;      // some number has a non-zero imaginary part
  bool embedded = false;  // some element is not a number
  bool array = false;     // some element is an array
};

Anyval* matrix_from_arguments(XfnCallContext* ctx, int32_t count, Anyval** args,
                              bool allow_arrays) {
  if (count >= 1 && !is_number(args[0])) return error_value(ctx->gc, keys::ROW_ARGUMENT_NOT_A_NUMBER);
  if (count >= 2 && !is_number(args[1])) return error_value(ctx->gc, keys::COLUMN_ARGUMENT_NOT_A_NUMBER);
  int64_t rows = 0;
  int64_t cols = 0;
  if (count < 2 || !floor_count(args[0], rows) || !floor_count(args[1], cols) ||
      rows * cols + 2 != count)
    return error_value(ctx->gc, keys::WRONG_NUMBER_OF_ARGUMENTS);
  if (rows <= 0 || cols <= 0) return error_value(ctx->gc, keys::ROWS_OR_COLS_MUST_BE_GREATER_THAN_0);

  Anyval** elements = args + 2;
  const int64_t n = rows * cols;
  ElementNeeds needs;
  for (int64_t k = 0; k < n; ++k) {
    const sAnyval* v = elements[k];
    if (is_number(v)) {
      const scalar_val& z = reinterpret_cast<const sComplex*>(v)->data;
      needs.real = needs.real || z.rp != 0;
      needs.imag = needs.imag || z.ip != 0;
    } else if (!is_record(v) || (is_array(v) && !allow_arrays)) {
      return error_value(ctx->gc, keys::MAY_NOT_BE_NESTED);
    } else {
      needs.embedded = true;
      needs.array = needs.array || is_array(v);
    }
  }

  // Embedded values live in the real plane; an all-zero matrix keeps a real plane.
  const bool need_real = needs.real || needs.embedded || !needs.imag;
  if (n > std::numeric_limits<int32_t>::max() / 8) return error_value(ctx->gc, keys::SIZE_TOO_LARGE);
  const auto size = static_cast<uint32_t>(n * 8);
  double* re = nullptr;
  double* im = nullptr;
  try {
    if (!allocate_planes(ctx->gc, need_real, needs.imag, re, im, size))
      return error_value(ctx->gc, keys::OUT_OF_MEMORY);
  } catch (const char* key) {
    return error_value(ctx->gc, key);  // the allocator's size limit
  }
  sMatrix* m = nullptr;
  if (FAILED(ctx->gc->mkMatrix(&m, re, im, static_cast<int32_t>(rows), static_cast<int32_t>(cols),
                               static_cast<int32_t>(size))) ||
      m == nullptr) {
    release_plane(ctx->gc, true, re);
    release_plane(ctx->gc, true, im);
    return error_value(ctx->gc, keys::OUT_OF_MEMORY);
  }

  for (int64_t i = 0; i < rows; ++i) {
    for (int64_t j = 0; j < cols; ++j) {
      sAnyval* v = elements[i * cols + j];
      const int64_t at = i + j * rows;
      if (v->type == Num) {
        const scalar_val& z = reinterpret_cast<const sComplex*>(v)->data;
        if (re != nullptr) re[at] = plain(z.rp);
        if (im != nullptr) im[at] = plain(z.ip);
        continue;
      }
      re[at] = make_embedded(v);
      m->_flags |= MATRIX_HAS_EMBEDDED;
      if (is_array(v)) {
        // Stored inside another array: shared from now on.
        auto* nested = reinterpret_cast<sMatrix*>(v);
        ++nested->_copy_on_write_info;
        nested->_flags |= MATRIX_SHARED;
      }
    }
  }
  return reinterpret_cast<Anyval*>(m);
}

}  // namespace

Anyval* mkMatrix(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return matrix_from_arguments(ctx, count, args, true);
}

Anyval* mkMatrixNotNested(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return matrix_from_arguments(ctx, count, args, false);
}

Anyval* mkList(XfnCallContext* ctx, int32_t count, Anyval** args) {
  const auto* not_available = reinterpret_cast<const Anyval*>(not_available_sUnIdent);
  Cons* chain = nullptr;
  for (int32_t k = count - 1; k >= 0; --k) {
    Anyval* v = args[k];
    if (v == not_available) return reinterpret_cast<Anyval*>(sError_Invalid);
    // A list holds its arrays shared, without counting them.
    if (is_array(v)) reinterpret_cast<sMatrix*>(v)->_flags |= MATRIX_SHARED;
    chain = Cons::mk(ctx->gc, v, chain);
  }
  return reinterpret_cast<Anyval*>(aList::mk(ctx->gc, chain, 0));
}

Anyval* mkUnit(XfnCallContext* ctx, Anyval* a1, Anyval* a2, Anyval* a3, Anyval* a4, Anyval* a5,
               Anyval* a6, Anyval* a7) {
  const Anyval* const exponents[] = {a1, a2, a3, a4, a5, a6, a7};
  UnitPowers powers{};
  for (size_t k = 0; k < std::size(exponents); ++k) {
    if (!is_number(exponents[k])) return error_value(ctx->gc, keys::MUST_BE_A_UNIT_CAPITAL);
    powers.dims[k] = reinterpret_cast<const sComplex*>(exponents[k])->data.rp;
  }
  return reinterpret_cast<Anyval*>(mkUnit(ctx, powers));
}
