// Element-by-element application of a function over array arguments.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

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

#include "plane_arithmetic.h"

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

// The arithmetic built-ins whose value for two numbers is their kernel's (the interpreter's
// compiled arithmetic relies on the same), by name.
struct PlaneOperator {
  const char* name;
  PlaneOp op;
};
constexpr PlaneOperator PLANE_OPERATORS[] = {{"-plus", PlaneOp::add}, {"-sub", PlaneOp::sub}, {"-mult", PlaneOp::mult}};

std::optional<PlaneOp> plane_op(const Anyval* f) {
  if (!is_kind(f, Fun)) return std::nullopt;
  const sString* name = as<sFunction>(f)->data.english_name;
  if (name == nullptr) return std::nullopt;
  for (const PlaneOperator& op : PLANE_OPERATORS)
    if (std::strcmp(name->data.val, op.name) == 0) return op.op;
  return std::nullopt;
}

// The operand as planes, or false when it is neither a number nor a matrix. Embedded values
// are NaNs: the pass's answer for their elements is not finite, which leaves them to the
// general path.
bool plane_operand(const Anyval* v, PlaneOperand& out) {
  if (is_kind(v, Num)) {
    out.number = as<sComplex>(v)->data;
    return true;
  }
  if (!is_kind(v, Mat)) return false;
  const auto* m = as<sMatrix>(v);
  if (m->data.rvp == nullptr) return false;
  out.matrix = true;
  out.real = m->data.rvp;
  out.imag = m->data.ivp;
  out.stride = m->_anr;
  return true;
}

// Elementary built-ins whose entry, given a whole one-column array, runs over its planes the
// kernel that one call per element runs: over a complex array it keeps both parts of each
// answer, over a real array the real parts, which for the inputs within [lowest, highest] are
// the whole answers. So the answers are the same to the bit.
struct WholeVectorFunction {
  const char* name;
  double lowest;
  double highest;
};
constexpr WholeVectorFunction WHOLE_VECTOR_FUNCTIONS[] = {
    {"sin", -HUGE_VAL, HUGE_VAL},  {"cos", -HUGE_VAL, HUGE_VAL},  {"tan", -HUGE_VAL, HUGE_VAL},
    {"exp", -HUGE_VAL, HUGE_VAL},  {"sinh", -HUGE_VAL, HUGE_VAL}, {"cosh", -HUGE_VAL, HUGE_VAL},
    {"tanh", -HUGE_VAL, HUGE_VAL}, {"atan", -HUGE_VAL, HUGE_VAL}, {"-sqrt", 0, HUGE_VAL},
    {"ln", 0, HUGE_VAL},           {"log", 0, HUGE_VAL},          {"asin", -1, 1},
    {"acos", -1, 1},               {"erf", -HUGE_VAL, HUGE_VAL},  {"erfc", -HUGE_VAL, HUGE_VAL},
};

// How one of those built-ins runs over a whole array: not at all, over its real plane (real
// answers), or over both planes (answers that may be complex; a real array gets a plane of
// zeros, so each element is the number one call per element receives).
enum class WholeVector { none, real, complex };

// For f and v a plain array, its columns one after the other in its planes, whose elements are
// all finite (anything else goes element by element).
WholeVector whole_vector_form(const Anyval* f, const Anyval* v) {
  if (!is_kind(f, Fun) || !is_kind(v, Mat)) return WholeVector::none;
  const sString* name = as<sFunction>(f)->data.english_name;
  if (name == nullptr || name->data.val == nullptr) return WholeVector::none;
  const auto* m = as<sMatrix>(v);
  const int64_t count = static_cast<int64_t>(m->data.dims[0]) * m->data.dims[1];
  if (m->data.rvp == nullptr || count > INT32_MAX || (m->data.dims[1] > 1 && m->_anr != m->data.dims[0]))
    return WholeVector::none;
  for (const WholeVectorFunction& w : WHOLE_VECTOR_FUNCTIONS) {
    if (std::strcmp(name->data.val, w.name) != 0) continue;
    bool within = m->data.ivp == nullptr;
    for (int64_t k = 0; k < count; ++k) {
      const double x = m->data.rvp[k];
      // Embedded values are NaNs: the finiteness test leaves them out as well.
      if (!std::isfinite(x)) return WholeVector::none;
      within = within && x >= w.lowest && x <= w.highest;
    }
    if (m->data.ivp != nullptr)
      for (int64_t k = 0; k < count; ++k)
        if (!std::isfinite(m->data.ivp[k])) return WholeVector::none;
    return within ? WholeVector::real : WholeVector::complex;
  }
  return WholeVector::none;
}

// The answer of the whole-array call when it is the plain array of `rows` it should be (an
// imaginary plane only from the complex form).
bool is_whole_vector_answer(const Anyval* v, int32_t rows, WholeVector form) {
  if (!is_kind(v, Mat)) return false;
  const auto* m = as<sMatrix>(v);
  return m->data.dims[0] == rows && m->data.dims[1] == 1 && m->data.rvp != nullptr &&
         (m->data.ivp == nullptr || form == WholeVector::complex) && (m->_flags & MATRIX_HAS_EMBEDDED) == 0;
}

// The imaginary plane as the element-by-element answer has it: made at the first imaginary
// part that is not zero (the parts before it +0), none when every part is zero.
// The record is the plane's only holder.
void settle_imaginary_plane(ItsAllocator* gc, sMatrix* m, int64_t count) {
  if (m->data.ivp == nullptr) return;
  int64_t first = 0;
  while (first < count && m->data.ivp[first] == 0) ++first;
  if (first == count) {
    double* plane = std::exchange(m->data.ivp, nullptr);
    gc->gcFree(reinterpret_cast<unsigned char*>(plane));
    return;
  }
  std::fill(m->data.ivp, m->data.ivp + first, 0.0);
}

// The first operand's own plane may take the answers: a real array of the answer's shape,
// neither shared nor holding embedded values, whose plane the second operand does not read.
bool overwritable(const Anyval* v, const PlaneOperand (&planes)[2], int32_t rows, int32_t cols) {
  if (!is_kind(v, Mat) || !planes[0].matrix || planes[0].complex() || planes[1].complex()) return false;
  const auto* m = as<sMatrix>(v);
  return (m->_flags & (MATRIX_SHARED | MATRIX_HAS_EMBEDDED)) == 0 && m->data.dims[0] == rows &&
         m->data.dims[1] == cols && planes[1].real != planes[0].real;
}

double* new_plane(ItsAllocator* gc, int64_t n) {
  if (n > INT32_MAX) throw keys::SIZE_TOO_LARGE;
  double* plane = nullptr;
  if (FAILED(gc->mkDblVec(&plane, static_cast<int32_t>(n)))) throw_gc_alloc_failure();
  return plane;
}

}  // namespace

Anyval* Execute::apply_vectorised(Anyval* f, Word* args, int32_t n, bool first_dies) {
  fresh_vector_ = nullptr;
  // Answers that are not this call's own new array.
  const auto other = [this](Anyval* answer) {
    fresh_vector_ = nullptr;
    return answer;
  };
  if (takes_arrays_whole(f)) return other(apply(f, args, n));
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
  if (rows < 0) return other(apply(f, args, n));

  // An elementary built-in over a plain array: one call of its vector form over the planes
  // read as one column. An error (a fault of one element) goes element by element, which
  // answers it as before.
  const WholeVector form = !united && n == 1 ? whole_vector_form(f, args[0]) : WholeVector::none;
  if (form != WholeVector::none) {
    ExecuteState saved(*this);
    const int32_t count = rows * cols;  // checked by whole_vector_form
    const auto* m = as<sMatrix>(args[0]);
    // The column is the array itself, or a new one with copies of its planes: a record over
    // another's planes would release them when it goes.
    Word column[1] = {args[0]};
    if (cols > 1 || (form == WholeVector::complex && m->data.ivp == nullptr)) {
      double* real = new_plane(gc_, count);
      std::memcpy(real, m->data.rvp, static_cast<size_t>(count) * sizeof(double));
      double* imag = form == WholeVector::complex ? new_plane(gc_, count) : nullptr;
      if (imag != nullptr && m->data.ivp != nullptr)
        std::memcpy(imag, m->data.ivp, static_cast<size_t>(count) * sizeof(double));
      column[0] = value_of(aMatrix::mk(gc_, count, 1, real, imag));
    }
    try {
      Anyval* whole = apply(f, column, 1);
      if (is_whole_vector_answer(whole, count, form)) {
        // The answer is new: it takes the array's shape itself.
        auto* answer = as<sMatrix>(whole);
        settle_imaginary_plane(gc_, answer, count);
        answer->data.dims[0] = rows;
        answer->data.dims[1] = cols;
        answer->_anr = rows;
        return other(whole);
      }
    } catch (const ErrorCondition&) {
    }
  }

  if (collector_ != nullptr) collector_->CollectIfNeeded();
  const int64_t count = static_cast<int64_t>(rows) * cols;

  // Two plain operands of an arithmetic built-in: all elements in one pass over the planes.
  // An element whose value is not finite goes through the built-in itself, which answers it
  // as before (an error for a floating-point fault).
  std::optional<PlaneOp> op = !united && n == 2 ? plane_op(f) : std::nullopt;
  PlaneOperand planes[2];
  if (op && !(plane_operand(args[0], planes[0]) && plane_operand(args[1], planes[1]))) op.reset();
  const bool in_place = op && first_dies && overwritable(args[0], planes, rows, cols);
  aMatrix* result = nullptr;
  if (in_place) {
    result = as<aMatrix>(args[0]);
    result->_copy_on_write_info = 0;  // this call's hold ends with it
  } else {
    double* real = new_plane(gc_, count);
    if (real == nullptr) raise_error_value(value_of(sError_OutOfMemory));
    result = aMatrix::mk(gc_, rows, cols, real, nullptr);
  }

  ExecuteState saved(*this);
  make_room(static_cast<size_t>(n) + 2);
  push(value_of(result));
  push(f);
  sp_ -= n;
  Word* element_args = sp_ + 1;
  Anyval* unit = value_of(sUnitZero);

  const auto store_number = [&](int64_t at, const scalar_val& z) {
    result->data.rvp[at] = z.rp;
    if (z.ip != 0 && result->data.ivp == nullptr) result->data.ivp = new_plane(gc_, count);
    if (result->data.ivp != nullptr) result->data.ivp[at] = z.ip;
  };

  // The elements the general path works out, row by row as it always has: all of them, or
  // those the pass left.
  std::vector<std::pair<int32_t, int32_t>> left;
  if (op) {
    const bool complex = planes[0].complex() || planes[1].complex();
    double* imag = complex ? new_plane(gc_, count) : nullptr;
    std::vector<int64_t> not_finite;
    {
      // The pass's flags stay inside, as inside each built-in's own guard.
      ts::FpGuard guard;
      not_finite = in_place ? plane_arithmetic_in_place(*op, planes[0], planes[1], rows, cols)
                            : plane_arithmetic(*op, planes[0], planes[1], rows, cols, result->data.rvp, imag,
                                               result->_anr);
    }
    for (int64_t at : not_finite) {
      // In place the element keeps its operand for the general path below.
      if (!in_place) result->data.rvp[at] = 0;
      if (imag != nullptr) imag[at] = 0;
      left.emplace_back(static_cast<int32_t>(at % result->_anr), static_cast<int32_t>(at / result->_anr));
    }
    std::sort(left.begin(), left.end());
    if (imag != nullptr) {
      bool any = false;
      for (int64_t k = 0; k < count; ++k) any |= imag[k] != 0;
      if (any) result->data.ivp = imag;
    }
  }
  const int64_t element_count = op ? static_cast<int64_t>(left.size()) : count;
  for (int64_t k = 0; k < element_count; ++k) {
    const auto [r, c] = op ? left[static_cast<size_t>(k)]
                           : std::pair{static_cast<int32_t>(k / cols), static_cast<int32_t>(k % cols)};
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
      return other(e.value);
    }
    if (is_kind(value, Err)) return other(value);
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
  if (!dimensionless(unit)) return other(value_of(aUnitedValue::mk(gc_, unit, value_of(result))));
  fresh_vector_ = value_of(result);
  return value_of(result);
}
