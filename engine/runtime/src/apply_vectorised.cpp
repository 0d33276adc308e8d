// Element-by-element application of a function over array arguments.
#include <cmath>
#include <cstring>
#include <optional>

#include "collector/garbage_collector.h"
#include "platform/fp_guard.h"
#include "runtime/execute.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "values/pack_protocol.h"
#include "valueops/arithmetic.h"

namespace {

bool takes_arrays_whole(const Anyval* f) {
  if (is_kind(f, Fun)) return (as<sFunction>(f)->data._flags & XFN_WHOLE_ARRAYS) != 0;
  if (is_kind(f, Lam)) return (as<sLambda>(f)->_flags & XFN_WHOLE_ARRAYS) != 0;
  return true;
}

// True when the function's per-argument text passes argument i whole.
bool passes_whole(const Anyval* f, int32_t i) {
  if (!is_kind(f, Fun)) return false;
  const char* text = as<sFunction>(f)->data._ignore_vectorize;
  return text != nullptr && static_cast<int32_t>(std::strlen(text)) > i && text[i] == '1';
}

bool dimensionless(const sAnyval* unit) {
  return unit == value_of(sUnitZero) || (is_kind(unit, Unit) && units_equal(unit, value_of(sUnitZero)));
}

using PlaneKernel = void (*)(scalar_val&, const scalar_val&, const scalar_val&);

// The arithmetic built-ins whose value for two numbers is their kernel's (the interpreter's
// compiled arithmetic relies on the same), by name.
struct PlaneOperator {
  const char* name;
  PlaneKernel kernel;
};
constexpr PlaneOperator PLANE_OPERATORS[] = {{"-plus", tsadd}, {"-sub", tssub}, {"-mult", tsmult}};

PlaneKernel plane_kernel(const Anyval* f) {
  if (!is_kind(f, Fun)) return nullptr;
  const sString* name = as<sFunction>(f)->data.english_name;
  if (name == nullptr) return nullptr;
  for (const PlaneOperator& op : PLANE_OPERATORS)
    if (std::strcmp(name->data.val, op.name) == 0) return op.kernel;
  return nullptr;
}

// One operand of an element-wise operation read straight from its planes: a number (the same
// for every element) or a matrix without embedded values.
struct PlaneOperand {
  const double* real = nullptr;  // null: a number, or a missing plane of zeros
  const double* imag = nullptr;
  int64_t stride = 0;
  scalar_val number{};
  bool matrix = false;

  scalar_val at(int32_t r, int32_t c) const {
    if (!matrix) return number;
    const int64_t k = r + stride * c;
    return {real != nullptr ? real[k] : 0.0, imag != nullptr ? imag[k] : 0.0};
  }
};

bool holds_embedded_values(const sMatrix* m) {
  if (m->data.rvp == nullptr) return false;
  for (int32_t c = 0; c < m->data.dims[1]; ++c)
    for (int32_t r = 0; r < m->data.dims[0]; ++r)
      if (is_embedded(*matrix_element_real(m, r, c))) return true;
  return false;
}

// The operand as planes, or false when it is neither a number nor a plain matrix.
bool plane_operand(const Anyval* v, PlaneOperand& out) {
  if (is_kind(v, Num)) {
    out.number = as<sComplex>(v)->data;
    return true;
  }
  if (!is_kind(v, Mat)) return false;
  const auto* m = as<sMatrix>(v);
  if (holds_embedded_values(m)) return false;
  out.matrix = true;
  out.real = m->data.rvp;
  out.imag = m->data.ivp;
  out.stride = m->_anr;
  return true;
}

double* new_plane(ItsAllocator* gc, int64_t n) {
  if (n > INT32_MAX) throw keys::SIZE_TOO_LARGE;
  double* plane = nullptr;
  if (FAILED(gc->mkDblVec(&plane, static_cast<int32_t>(n)))) throw_gc_alloc_failure();
  return plane;
}

}  // namespace

Anyval* Execute::apply_vectorised(Anyval* f, Word* args, int32_t n) {
  if (takes_arrays_whole(f)) return apply(f, args, n);
  int32_t rows = -1, cols = -1;
  bool united = false;
  for (int32_t i = 0; i < n; ++i) {
    united = united || is_kind(args[i], UnitedValue);
    Anyval* v = united_value_of(args[i]);
    if (!is_kind(v, Mat) || passes_whole(f, i)) continue;
    const auto* m = as<sMatrix>(v);
    if (rows < 0) {
      rows = m->data.dims[0];
      cols = m->data.dims[1];
    } else if (m->data.dims[0] != rows || m->data.dims[1] != cols) {
      raise_error(keys::ARRAY_SIZE_MISMATCH, 0, 0);
    }
  }
  if (rows < 0) return apply(f, args, n);

  if (collector_ != nullptr) collector_->CollectIfNeeded();
  const int64_t count = static_cast<int64_t>(rows) * cols;
  double* real = new_plane(gc_, count);
  if (real == nullptr) raise_error_value(value_of(sError_OutOfMemory));
  aMatrix* result = aMatrix::mk(gc_, rows, cols, real, nullptr);

  ExecuteState saved(*this);
  make_room(static_cast<size_t>(n) + 2);
  push(value_of(result));
  push(f);
  sp_ -= n;
  Word* element_args = sp_ + 1;
  Anyval* unit = value_of(sUnitZero);

  // Two plain operands of an arithmetic built-in: its kernel over the planes. An element whose
  // kernel result is not finite goes through the built-in itself, which answers it as before
  // (an error for a floating-point fault).
  PlaneOperand planes[2];
  PlaneKernel kernel = !united && n == 2 ? plane_kernel(f) : nullptr;
  if (kernel != nullptr && !(plane_operand(args[0], planes[0]) && plane_operand(args[1], planes[1])))
    kernel = nullptr;
  const auto store_number = [&](int64_t at, const scalar_val& z) {
    result->data.rvp[at] = z.rp;
    if (z.ip != 0 && result->data.ivp == nullptr) result->data.ivp = new_plane(gc_, count);
    if (result->data.ivp != nullptr) result->data.ivp[at] = z.ip;
  };
  // The kernels' flags stay inside, as inside each built-in's own guard.
  std::optional<ts::FpGuard> guard;
  if (kernel != nullptr) guard.emplace();
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < cols; ++c) {
      if (kernel != nullptr) {
        scalar_val z{};
        kernel(z, planes[0].at(r, c), planes[1].at(r, c));
        if (std::isfinite(z.rp) && std::isfinite(z.ip)) {
          store_number(r + static_cast<int64_t>(c) * result->_anr, z);
          continue;
        }
        ts::fp_clear();
      }
      for (int32_t i = 0; i < n; ++i) {
        Anyval* v = united_value_of(args[i]);
        if (!is_kind(v, Mat) || passes_whole(f, i)) {
          element_args[i] = args[i];
          continue;
        }
        const auto* m = as<sMatrix>(v);
        Anyval* element = value_of(matrix_element_slot(m, r, c));
        if (element == nullptr)
          element = value_of(make_number(gc_, *matrix_element_real(m, r, c),
                                         *matrix_element_imag(m, r, c)));
        if (united) element = value_of(aUnitedValue::mk(gc_, united_unit_of(args[i]), element));
        element_args[i] = element;
      }
      Anyval* value = nullptr;
      try {
        value = apply(f, element_args, n);
      } catch (const ErrorCondition& e) {
        return e.value;
      }
      if (is_kind(value, Err)) return value;
      unit = united_unit_of(value);
      Anyval* part = united_value_of(value);
      const int64_t at = r + static_cast<int64_t>(c) * result->_anr;
      if (is_kind(part, Num)) {
        store_number(at, as<sComplex>(part)->data);
      } else {
        if (is_kind(part, Mat)) {
          ++as<sMatrix>(part)->_copy_on_write_info;
          as<sMatrix>(part)->_flags |= MATRIX_SHARED;
        }
        result->data.rvp[at] = make_embedded(part);
        result->_flags |= MATRIX_HAS_EMBEDDED;
      }
    }
  }
  if (!dimensionless(unit)) return value_of(aUnitedValue::mk(gc_, unit, value_of(result)));
  return value_of(result);
}
