// Element-wise application: a function applied once per element of its matrix arguments, the
// results assembled into a matrix of their shape.
#include <cstring>

#include "evaluator.h"
#include "legacy/compiler.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "value_stack.h"
#include "values/constants.h"
#include "values/element_access.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace legacy {

namespace {

// True when argument i of the built-in is always passed whole.
bool passed_whole(const Anyval* f, int32_t i) {
  if (!is_kind(f, Fun)) return false;
  const sXfnFuncInfo& record = as<sFunction>(f)->data;
  if ((record._flags & XFN_MASK_IN_FORCE) == 0 || record._ignore_vectorize == nullptr) return false;
  const char* text = record._ignore_vectorize;
  return static_cast<int32_t>(std::strlen(text)) > i && text[i] == '1';
}

double* new_plane(ItsAllocator* gc, int64_t n) {
  double* plane = nullptr;
  if (n > INT32_MAX || FAILED(gc->mkDblVec(&plane, static_cast<int32_t>(n)))) return nullptr;
  return plane;
}

}  // namespace

bool Evaluator::applies_elementwise(const Anyval* f) const {
  if (!vectorize_) return false;
  if (is_kind(f, Fun)) return (as<sFunction>(f)->data._flags & XFN_WHOLE_ARRAYS) == 0;
  if (is_kind(f, Lam)) return (as<sLambda>(f)->_flags & LAMBDA_IGNORE_VECTORIZE) == 0;
  return false;
}

Anyval* Evaluator::apply_elementwise(Anyval* f, Anyval** args, int32_t n, int32_t location, bool* applied) {
  *applied = false;
  int32_t rows = -1, cols = -1;
  for (int32_t i = 0; i < n; ++i) {
    if (!is_kind(args[i], Mat) || passed_whole(f, i)) continue;
    const sMatrix* m = as<sMatrix>(args[i]);
    if (rows < 0) {
      if (m->data.dims[0] == 0) continue;  // an empty matrix fixes no shape
      rows = m->data.dims[0];
      cols = m->data.dims[1];
    } else if (m->data.dims[0] != rows || m->data.dims[1] != cols) {
      *applied = true;
      return error(keys::ARRAY_SIZE_MISMATCH, location);
    }
  }
  if (rows < 0) return nullptr;
  *applied = true;
  const int64_t count = static_cast<int64_t>(rows) * cols;
  double* real = new_plane(s_.gc, count);
  if (real == nullptr) return value_of(sError_OutOfMemory);
  aMatrix* result = aMatrix::mk(s_.gc, rows, cols, real, nullptr);
  if (!ValueStack::has_room(static_cast<size_t>(n) + 1)) return error(keys::STACK_OVERFLOW, location);
  const size_t depth = ValueStack::depth();
  ValueStack::push(value_of(result));
  const size_t base = ValueStack::depth();
  for (int32_t i = 0; i < n; ++i) ValueStack::push(args[i]);
  Anyval** element_args = ValueStack::slot(base);
  const bool was = vectorize_;
  vectorize_ = false;
  Anyval* failure = nullptr;
  for (int32_t c = 0; c < cols && failure == nullptr; ++c) {
    for (int32_t r = 0; r < rows && failure == nullptr; ++r) {
      // Each element goes in as a value of its own, which the body may keep.
      for (int32_t i = 0; i < n; ++i) {
        if (!is_kind(args[i], Mat) || passed_whole(f, i)) continue;
        const sMatrix* m = as<sMatrix>(args[i]);
        Anyval* element = value_of(matrix_element_slot(m, r, c));
        if (element == nullptr)
          element = value_of(make_number(s_.gc, *matrix_element_real(m, r, c), *matrix_element_imag(m, r, c)));
        element_args[i] = element;
      }
      Anyval* value = apply(f, element_args, n, location);
      if (is_kind(value, Err)) {
        failure = value;
        break;
      }
      const int64_t at = r + static_cast<int64_t>(c) * result->_anr;
      if (is_kind(value, Num)) {
        const scalar_val& z = as<sComplex>(value)->data;
        result->data.rvp[at] = z.rp;
        if (z.ip != 0 && result->data.ivp == nullptr) {
          result->data.ivp = new_plane(s_.gc, count);
          if (result->data.ivp == nullptr) failure = value_of(sError_OutOfMemory);
        }
        if (result->data.ivp != nullptr) result->data.ivp[at] = z.ip;
      } else {
        embed_element(result, at, value);
      }
    }
  }
  vectorize_ = was;
  ValueStack::cut(depth);
  return failure != nullptr ? failure : value_of(result);
}

}  // namespace legacy
