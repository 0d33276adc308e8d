// The built-in "matrix" (m, n, f): the m x n matrix whose element (i, j) is f(i, j).
#include <cmath>
#include <cstdint>

#include "entries.h"
#include "matrixkernels/matrix_values.h"
#include "values/constants.h"
#include "values/engine_callback.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valuehelpers/value_casts.h"

using namespace matrixlib_detail;

namespace {

constexpr double kMostElements = 8'000'000;

// Within 1e-10 of a whole number (an infinity passes, to fail the size test).
bool near_whole(double x) {
  return !std::isfinite(x) || std::fabs(x - std::floor(x + 0.1)) <= 1e-10;
}

// f(i, j) through the engine. The argument cells and numbers live on this frame for the call.
sAnyval* evaluate(XfnCallContext* ctx, Anyval* f, int64_t i, int64_t j) {
  sComplex row{Num, {static_cast<double>(i), 0.0}};
  sComplex column{Num, {static_cast<double>(j), 0.0}};
  sCons second{reinterpret_cast<sAnyval*>(&column), nullptr};
  sCons first{reinterpret_cast<sAnyval*>(&row), &second};
  sAnyval* result = nullptr;
  IXfnToCore* core = ctx->callback;
  core->RegisterFunction(&result);
  core->RegisterLocal(&result);
  core->EvalLambda(reinterpret_cast<sLambda*>(f), &first, &result);
  core->UnregisterFunction();
  return result;
}

// The two working planes; given back to the allocator unless the result takes them.
class WorkingPlanes {
 public:
  explicit WorkingPlanes(ItsAllocator* gc) : gc_(gc) {}
  ~WorkingPlanes() {
    release(re);
    release(im);
  }
  WorkingPlanes(const WorkingPlanes&) = delete;
  WorkingPlanes& operator=(const WorkingPlanes&) = delete;

  bool allocate(int64_t n) {
    return SUCCEEDED(gc_->mkDblVec(&re, static_cast<int32_t>(n))) && re != nullptr &&
           SUCCEEDED(gc_->mkDblVec(&im, static_cast<int32_t>(n))) && im != nullptr;
  }
  void release(double*& plane) {
    if (plane != nullptr) gc_->gcFree(reinterpret_cast<unsigned char*>(plane));
    plane = nullptr;
  }
  void keep() { re = im = nullptr; }

  double* re = nullptr;
  double* im = nullptr;

 private:
  ItsAllocator* gc_;
};

}  // namespace

Anyval* matrix(XfnCallContext* ctx, Anyval* mv, Anyval* nv, Anyval* f) {
  if (!is_kind(mv, Num)) return error_value(ctx->gc, keys::NON_SCALAR_VALUE, 1);
  if (!is_kind(nv, Num)) return error_value(ctx->gc, keys::NON_SCALAR_VALUE, 2);
  if (!is_kind(f, Fun) && !is_kind(f, Lam)) return error_value(ctx->gc, keys::MUST_BE_FUNCTION, 3);
  const scalar_val m = as<aComplex>(mv)->data;
  const scalar_val n = as<aComplex>(nv)->data;
  if (m.ip != 0) return error_value(ctx->gc, keys::MUST_BE_REAL, 1);
  if (n.ip != 0) return error_value(ctx->gc, keys::MUST_BE_REAL, 2);
  if (!(m.rp > 0)) return error_value(ctx->gc, keys::MUST_BE_POSITIVE, 1);
  if (!(n.rp >= 1)) return error_value(ctx->gc, keys::INCORRECT_COLUMN_DIMENSIONS, 2);
  if (!near_whole(m.rp)) return error_value(ctx->gc, keys::MUST_BE_INTEGER, 1);
  if (m.rp > kMostElements) return error_value(ctx->gc, keys::SIZE_TOO_LARGE, 1);
  if (!near_whole(n.rp)) return error_value(ctx->gc, keys::MUST_BE_INTEGER, 2);
  if (n.rp > kMostElements) return error_value(ctx->gc, keys::SIZE_TOO_LARGE, 2);
  // Counts come from the given values: just below a whole number gives one less. A count
  // just below 1 would give no rows at all.
  if (std::floor(m.rp) < 1) return error_value(ctx->gc, keys::MUST_BE_POSITIVE, 1);
  if (m.rp * n.rp > kMostElements) return error_value(ctx->gc, keys::SIZE_TOO_LARGE, 0);

  const sAnyval* probe = evaluate(ctx, f, 0, 0);
  if (is_kind(static_cast<const Anyval*>(probe), Err)) {
    const sString* text = as<sError>(probe)->description;
    if (text == nullptr) return error_value(ctx->gc, keys::UNKNOWN_ERROR, 3);
    return value_of(mkError(ctx, static_cast<const aString*>(text), 3, 0));
  }
  if (!is_kind(static_cast<const Anyval*>(probe), Num)) return error_value(ctx->gc, keys::NON_SCALAR_VALUE, 3);

  const auto rows = static_cast<int64_t>(std::floor(m.rp));
  const auto cols = static_cast<int64_t>(std::floor(n.rp));
  WorkingPlanes planes(ctx->gc);
  if (!planes.allocate(rows * cols)) return value_of(sError_OutOfMemory);
  bool complex = false;
  for (int64_t i = 0; i < rows; ++i) {
    for (int64_t j = 0; j < cols; ++j) {
      sAnyval* z = evaluate(ctx, f, i, j);
      if (is_kind(static_cast<Anyval*>(z), Err)) return static_cast<Anyval*>(z);
      if (!is_kind(static_cast<Anyval*>(z), Num)) return error_value(ctx->gc, keys::NON_SCALAR_VALUE, 3);
      const scalar_val& element = as<sComplex>(z)->data;
      planes.re[i + j * rows] = element.rp;
      planes.im[i + j * rows] = element.ip;
      if (element.ip != 0) complex = true;
    }
  }
  if (!complex) planes.release(planes.im);
  aMatrix* r = aMatrix::mk(ctx->gc, static_cast<int>(rows), static_cast<int>(cols), planes.re,
                           planes.im, static_cast<unsigned>(rows * cols * 8));
  planes.keep();
  return value_of(r);
}
