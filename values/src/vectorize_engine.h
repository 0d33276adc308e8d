// The element-wise engine behind tsVectorize and tsNcVectorize: operand readers, the result
// planes, one loop over the pattern and the class dispatch. Every public overload is one call
// of `apply` or `apply_pair`.
#pragma once

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "values/allocator.h"
#include "values/element_access.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "values/vectorize.h"

namespace vectorize_detail {

// Class of an array operand: fixed by a typed view, or found at run time (Dynamic).
enum class Cls { Real, Imag, Cplx, Dynamic };
// Which result planes are kept.
enum class Keep { RealOnly, Both, ImagIfNonzero };
enum class Family { Vectorize, NcVectorize };

inline constexpr Family VEC = Family::Vectorize;
inline constexpr Family NC = Family::NcVectorize;

template <class T>
inline constexpr bool is_array = std::is_base_of_v<sMatrix, T>;
template <class T>
inline constexpr bool is_vector = std::is_base_of_v<aVector, T>;

template <class T>
constexpr Cls class_of() {
  if constexpr (std::is_same_v<T, aRealVec> || std::is_same_v<T, aRealMatrix>) return Cls::Real;
  if constexpr (std::is_same_v<T, aImagVec> || std::is_same_v<T, aImagMatrix>) return Cls::Imag;
  if constexpr (std::is_same_v<T, aCplxVec> || std::is_same_v<T, aCplxMatrix>) return Cls::Cplx;
  return Cls::Dynamic;
}

// "N.may not be nested" for the array at kernel position N (1 to 4).
const char* nested_key(int position);

// Real, imaginary or complex. A vector operand is read along its first column, and anything
// but a one-column Mat counts as complex; an array operand must be a Mat to be real or
// imaginary. NaN imaginary elements count as zero.
Cls classify(const sMatrix* m, bool vector);

// Allocation failure as a result: the shared error value.
aMatrix* out_of_memory();

// One plane read at (i, j); an absent plane reads as zero through a zero step.
struct PlaneReader {
  const double* base;
  int64_t row_step;
  int64_t col_step;

  PlaneReader(const double* plane, int64_t stride)
      : base(column_major_elem(plane, stride, 0, 0)),
        row_step(plane ? 1 : 0),
        col_step(plane ? stride : 0) {}
  double operator()(int64_t i, int64_t j) const { return base[i * row_step + j * col_step]; }
};

// Reads the elements of an array operand of class C as kernel operands.
template <Cls C>
class ArrayArg {
 public:
  ArrayArg(const sMatrix* m, int position)
      : re_(m->data.rvp, m->_anr), im_(m->data.ivp, m->_anr), nested_(nested_key(position)) {}

  scalar_val at(int64_t i, int64_t j) const {
    if constexpr (C == Cls::Imag) {
      return {0.0, im_(i, j)};  // the imaginary plane holds numbers only
    } else {
      const double e = re_(i, j);
      if (is_embedded(e)) throw nested_;
      if constexpr (C == Cls::Real)
        return {plain_number(e), 0.0};
      else
        return {plain_number(e), im_(i, j)};
    }
  }

 private:
  PlaneReader re_;
  PlaneReader im_;
  const char* nested_;
};

// A scalar operand, read once.
struct ScalarArg {
  scalar_val value;
  const scalar_val& at(int64_t, int64_t) const { return value; }
};

// The result planes and record, made before the loop so that an element that fails leaves
// nothing unowned behind.
template <Keep K>
class Result {
 public:
  Result(XfnCallContext* ctx, int64_t rows, int64_t cols);
  bool ok() const { return matrix_ != nullptr; }
  // The real plane, element k of the result at index k.
  double* real_plane() const { return re_; }

  void put(int64_t at, const scalar_val& v) {
    re_[at] = v.rp;
    if constexpr (K != Keep::RealOnly) im_[at] = v.ip;
    if constexpr (K == Keep::ImagIfNonzero) nonzero_ = nonzero_ || nonzero_element(v.ip);
  }

  // The result; an ImagIfNonzero result without a non-zero imaginary part loses that plane.
  aMatrix* finish();

 private:
  ItsAllocator* gc_;
  aMatrix* matrix_ = nullptr;
  double* re_ = nullptr;
  double* im_ = nullptr;
  bool nonzero_ = false;
};

extern template class Result<Keep::RealOnly>;
extern template class Result<Keep::Both>;
extern template class Result<Keep::ImagIfNonzero>;

// The loop: the kernel on every element (i, j), operands in kernel order (an array's element
// is read, and tested, before the next operand's), results packed column by column.
template <Keep K, class Kernel, class... Args, size_t... I>
aMatrix* run(XfnCallContext* ctx, const Kernel& kernel, int64_t rows, int64_t cols,
             std::index_sequence<I...>, const Args&... args) {
  Result<K> result(ctx, rows, cols);
  if (!result.ok()) return out_of_memory();
  scalar_val out{0.0, 0.0};
  for (int64_t j = 0; j < cols; ++j) {
    for (int64_t i = 0; i < rows; ++i) {
      const scalar_val operands[] = {args.at(i, j)...};  // braces: left to right
      kernel(out, operands[I]...);
      result.put(i + j * rows, out);
    }
  }
  return result.finish();
}

template <Keep K, class Kernel, class... Args>
aMatrix* run(XfnCallContext* ctx, const Kernel& kernel, int64_t rows, int64_t cols,
             const Args&... args) {
  return run<K>(ctx, kernel, rows, cols, std::index_sequence_for<Args...>{}, args...);
}

// Calls f with std::integral_constant<Cls, class> for the fixed class, or for the class found.
template <Cls Fixed, class F>
aMatrix* with_class(Cls found, F&& f) {
  if constexpr (Fixed != Cls::Dynamic) {
    return f(std::integral_constant<Cls, Fixed>{});
  } else {
    switch (found) {
      case Cls::Real:
        return f(std::integral_constant<Cls, Cls::Real>{});
      case Cls::Imag:
        return f(std::integral_constant<Cls, Cls::Imag>{});
      default:
        return f(std::integral_constant<Cls, Cls::Cplx>{});
    }
  }
}

// The reader of operand `position` (1-based): the array of class C, or a scalar, as a real
// number (its real part, 0) when RealScalars.
template <Cls C, bool RealScalars, class T>
auto make_arg(T* op, int position) {
  if constexpr (is_array<T>) {
    return ArrayArg<C>(op, position);
  } else if constexpr (RealScalars) {
    return ScalarArg{{op->data.rp, 0.0}};
  } else {
    return ScalarArg{op->data};
  }
}

template <class T>
bool is_real_scalar(const T* op) {
  if constexpr (is_array<T> || std::is_same_v<T, aPureReal>) {
    return true;
  } else {
    return op->type == Num && op->data.ip == 0.0;
  }
}

template <class... T>
constexpr size_t array_position() {
  constexpr bool arrays[] = {is_array<T>...};
  for (size_t k = 0; k < sizeof...(T); ++k)
    if (arrays[k]) return k;
  return sizeof...(T);
}

template <Cls C, bool RealScalars, Keep K, class Kernel, class... Ops, size_t... I>
aMatrix* run_operands(XfnCallContext* ctx, Kernel kernel, int64_t rows, int64_t cols,
                      std::index_sequence<I...>, Ops*... ops) {
  return run<K>(ctx, kernel, rows, cols, make_arg<C, RealScalars>(ops, int{I} + 1)...);
}

// One array operand among scalars. Typed views fix the worker; untyped ones are classified.
// A real array goes through the real worker for tsVectorize with real scalars only, else
// through the tsNcVectorize worker.
template <Family F, class Kernel, class... Ops>
aMatrix* apply(XfnCallContext* ctx, Kernel kernel, Ops*... ops) {
  constexpr size_t A = array_position<Ops...>();
  static_assert(A < sizeof...(Ops), "one operand must be an array");
  using ArrayView = std::tuple_element_t<A, std::tuple<Ops...>>;
  constexpr bool vector = is_vector<ArrayView>;
  const sMatrix* array = std::get<A>(std::tie(ops...));
  const int64_t rows = array->data.dims[0];
  const int64_t cols = vector ? 1 : array->data.dims[1];
  constexpr Cls fixed = class_of<ArrayView>();
  const Cls found = fixed == Cls::Dynamic ? classify(array, vector) : fixed;
  constexpr auto seq = std::index_sequence_for<Ops...>{};
  // The one-operand vector form of tsNcVectorize keeps a non-zero imaginary plane only.
  constexpr Keep nc_keep = vector && sizeof...(Ops) == 1 ? Keep::ImagIfNonzero : Keep::Both;
  return with_class<fixed>(found, [&](auto cls) {
    constexpr Cls C = decltype(cls)::value;
    if constexpr (C == Cls::Real) {
      if (F == VEC && (is_real_scalar(ops) && ...))
        return run_operands<C, true, Keep::RealOnly>(ctx, kernel, rows, cols, seq, ops...);
      return run_operands<C, false, nc_keep>(ctx, kernel, rows, cols, seq, ops...);
    } else {
      return run_operands<C, false, Keep::Both>(ctx, kernel, rows, cols, seq, ops...);
    }
  });
}

// Two arrays of equal shape (vectors: equal row counts), element by element. Real with real
// gives a real result; every other pair keeps both planes.
template <class TA, class TB>
aMatrix* apply_pair(XfnCallContext* ctx, tsKernel2 kernel, TA* a, TB* b) {
  constexpr bool vector = is_vector<TA> && is_vector<TB>;
  const int64_t rows = a->data.dims[0];
  const int64_t cols = vector ? 1 : a->data.dims[1];
  if (b->data.dims[0] != rows || (!vector && b->data.dims[1] != cols)) throw keys::ARRAY_SIZE_MISMATCH;
  constexpr Cls fixed_a = class_of<TA>();
  constexpr Cls fixed_b = class_of<TB>();
  const Cls found_a = fixed_a == Cls::Dynamic ? classify(a, vector) : fixed_a;
  const Cls found_b = fixed_b == Cls::Dynamic ? classify(b, vector) : fixed_b;
  return with_class<fixed_a>(found_a, [&](auto cls_a) {
    return with_class<fixed_b>(found_b, [&](auto cls_b) {
      constexpr Cls CA = decltype(cls_a)::value;
      constexpr Cls CB = decltype(cls_b)::value;
      constexpr Keep K = CA == Cls::Real && CB == Cls::Real ? Keep::RealOnly : Keep::Both;
      return run<K>(ctx, kernel, rows, cols, ArrayArg<CA>(a, 1), ArrayArg<CB>(b, 2));
    });
  });
}

// The result of an overload as its view (the error value included, as the family returns it).
template <class View>
View* as_view(aMatrix* m) {
  return reinterpret_cast<View*>(m);
}

}  // namespace vectorize_detail
