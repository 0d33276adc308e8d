// Preallocation of loop results, in-place resizing and apply.
#include "valueops/engine_support.h"

#include <cmath>
#include <cstdint>

#include "valueops/engine_support_values.h"
#include "gcext/gc_containers.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "valueops/constructors.h"

using xfn_support::element;
using xfn_support::is_kind;
using xfn_support::kind_of;

namespace {

// Planes whose byte size fits the 32-bit size fields of a matrix record.
constexpr double MAX_PLANE_ELEMENTS = INT32_MAX / 8;

// The number of steps of a range: 1 when its step is 0 or its ends are equal, else
// (final - initial) / step. Throws "N.non-scalar value" unless it holds three numbers.
double range_steps(const sAnyval* r, int argno) {
  if (!is_kind(r, Rng)) throw keys::NON_SCALAR_VALUE_ARG[argno];
  const auto* range = reinterpret_cast<const sRange*>(r);
  for (const sAnyval* v : {range->_initial, range->_next, range->_final})
    if (!is_kind(v, Num)) throw keys::NON_SCALAR_VALUE_ARG[argno];
  const double a = reinterpret_cast<const sComplex*>(range->_initial)->data.rp;
  const double b = reinterpret_cast<const sComplex*>(range->_next)->data.rp;
  const double c = reinterpret_cast<const sComplex*>(range->_final)->data.rp;
  const double d = b - a;
  return d == 0 || a == c ? 1.0 : (c - a) / d;
}

// A count truncated toward zero; "N.illegal range" for a negative or non-finite count, "size
// too large" past what a plane can hold.
int32_t element_count(double count, int argno) {
  static const char* const ILLEGAL[] = {keys::ILLEGAL_RANGE_ARG[1], keys::ILLEGAL_RANGE_ARG[2]};
  if (!(count >= 0) || !std::isfinite(count)) throw ILLEGAL[argno - 1];
  const double n = std::trunc(count);
  if (n > MAX_PLANE_ELEMENTS) throw keys::SIZE_TOO_LARGE;
  return static_cast<int32_t>(n);
}

// A zeroed matrix of rows x cols over a plane of n elements (at least one is asked for).
Anyval* zeroed_matrix(XfnCallContext* ctx, int32_t rows, int32_t cols, int64_t n) {
  if (n > MAX_PLANE_ELEMENTS) throw keys::SIZE_TOO_LARGE;
  double* plane = nullptr;
  const auto count = static_cast<int32_t>(n > 0 ? n : 1);
  if (FAILED(ctx->gc->mkDblVec(&plane, count)) || plane == nullptr)
    return value_of(sError_OutOfMemory);
  sMatrix* m = nullptr;
  if (FAILED(ctx->gc->mkMatrix(&m, plane, nullptr, rows, cols, static_cast<int32_t>(n * 8))) ||
      m == nullptr)
    return value_of(sError_OutOfMemory);
  return value_of(m);
}

// The elements of apply's sequence argument, in order.
ts::gc_vector<Anyval*> sequence_elements(XfnCallContext* ctx, Anyval* s) {
  ts::gc_vector<Anyval*> out;
  if (is_kind(s, List)) {
    for (const sCons* c = as<sList>(s)->_list; c != nullptr; c = c->_tl)
      out.push_back(static_cast<Anyval*>(c->_hd));
    return out;
  }
  const auto* m = as<sMatrix>(s);
  const int rows = m->data.dims[0];
  const int cols = m->data.dims[1];
  if (rows != 1 && cols != 1) throw keys::MUST_BE_VECTOR;
  out.reserve(static_cast<size_t>(rows) * static_cast<size_t>(cols));
  for (int j = 0; j < cols; ++j)
    for (int i = 0; i < rows; ++i) {
      const scalar_val z = element(m, i, j);
      if (is_embedded(z.rp))
        out.push_back(static_cast<Anyval*>(embedded_value(z.rp)));
      else
        out.push_back(value_of(mkComplex(ctx, plain_number(z.rp), z.ip)));
    }
  return out;
}

}  // namespace

Anyval* CreateZeroedVectorSizeofRange(XfnCallContext* ctx, Anyval* range) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const int32_t n = element_count(range_steps(range, 1) + 1, 1);
    if (n < 1) throw keys::ILLEGAL_RANGE_ARG[1];
    return zeroed_matrix(ctx, 1, 1, n);
  });
}

Anyval* CreateZeroedMatrixSizeofRange(XfnCallContext* ctx, Anyval* rows, Anyval* cols) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const int32_t r = element_count(range_steps(rows, 1), 1);
    const int32_t c = element_count(range_steps(cols, 2), 2);
    return zeroed_matrix(ctx, r, c, int64_t{r} * c);
  });
}

bool ResizeMatrix(ItsAllocator* gc, aMatrix* m, int last_row, int last_col) {
  return ResizeMatrix(gc, m, last_row, last_col, true, false, nullptr);
}

bool ResizeMatrix(ItsAllocator* gc, aMatrix* m, int last_row, int last_col, bool need_real,
                  bool need_imaginary, aMatrix** out) {
  sMatrix* made = nullptr;
  HRESULT hr = E_FAIL;
  try {
    hr = gc->gcResizeMatrix(out != nullptr ? &made : nullptr, m, last_row, last_col,
                            need_real ? 1 : 0, need_imaginary ? 1 : 0);
  } catch (const char*) {  // "size too large": the storage cannot be had
    return false;
  }
  if (hr != S_OK) return false;
  if (out != nullptr) *out = static_cast<aMatrix*>(made);
  return true;
}

Anyval* apply(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (count < 2) return error_value(ctx, keys::TOO_FEW_ARGUMENTS);
    Anyval* f = args[0];
    if (!is_kind(f, Fun) && !is_kind(f, Lam)) return error_value(ctx, keys::MUST_BE_FUNCTION, 1);
    Anyval* s = args[count - 1];
    if (!is_kind(s, List) && !is_kind(s, Mat)) return error_value(ctx, keys::MUST_BE_SEQUENCE, count);
    const ts::gc_vector<Anyval*> elements = sequence_elements(ctx, s);
    Cons* chain = nullptr;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
      chain = Cons::mk(ctx->gc, *it, chain);
    for (int32_t k = count - 2; k >= 1; --k) chain = Cons::mk(ctx->gc, args[k], chain);
    Anyval* result = xfn_support::call_function(ctx, f, chain);
    return result != nullptr ? result : error_value(ctx, "apply: function call failed");
  });
}
