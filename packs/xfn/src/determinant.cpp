// Determinants: closed forms for orders 2 and 3, otherwise the product of the pivots of an LU
// decomposition with implicit (row-scaled) partial pivoting: the shared real factorisation,
// or Crout's decomposition in complex arithmetic.
#include "xfn/determinant.h"

#include "matrixkernels/real_lu_factor.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/nan_operands.h"
#include "values/complex_division.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "values/work_arrays.h"
#include "valuehelpers/complex_magnitude.h"

namespace {

// Complex numbers for the kernels; parts in double or extended precision.
template <class P>
struct Cplx {
  P r;
  P i;
};
template <class P>
Cplx<P> operator+(Cplx<P> a, Cplx<P> b) {
  return {a.r + b.r, a.i + b.i};
}
template <class P>
Cplx<P> operator-(Cplx<P> a, Cplx<P> b) {
  return {a.r - b.r, a.i - b.i};
}
template <class P>
Cplx<P> operator*(Cplx<P> a, Cplx<P> b) {
  return {a.r * b.r - a.i * b.i, a.r * b.i + a.i * b.r};
}
// Smith's scaled division.
template <class P>
Cplx<P> operator/(Cplx<P> a, Cplx<P> b) {
  const auto q = ts::smith_quotient(a.r, a.i, b.r, b.i);
  return {q.re, q.im};
}

using Complex = Cplx<double>;
using WideComplex = Cplx<long double>;

double magnitude(Complex z) { return complex_magnitude(scalar_val{z.r, z.i}); }
bool is_zero(Complex z) { return z.r == 0.0 && z.i == 0.0; }

long double widen(double x) { return x; }
WideComplex widen(Complex z) { return {z.r, z.i}; }
double narrow(long double x) { return static_cast<double>(x); }
Complex narrow(WideComplex z) { return {static_cast<double>(z.r), static_cast<double>(z.i)}; }

template <class T>
constexpr T one() {
  if constexpr (std::is_same_v<T, double>)
    return 1.0;
  else
    return T{1.0, 0.0};
}

// A zero-filled scratch array, released on every exit.
template <class T>
class Scratch {
 public:
  explicit Scratch(uint64_t n) : data_(work_arrays::make<T>(n)) {
    if (data_ == nullptr) throw keys::OUT_OF_MEMORY;
  }
  ~Scratch() { work_arrays::release(data_); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  T* get() const { return data_; }

 private:
  T* data_;
};

// Crout's decomposition of the column-major n x n array a in place, with implicit pivoting;
// returns the parity of the row exchanges. Throws "singularity" for a zero row or a zero pivot
// before the last column. The loops run down columns; every element still receives its
// subtractions in the same order as in the row-wise formulation, so results are identical.
template <class T>
double crout(T* a, int n) {
  auto at = [a, n](int i, int j) -> T& { return a[i + static_cast<int64_t>(j) * n]; };
  Scratch<double> scale(static_cast<uint64_t>(n));
  double* big = scale.get();  // zero-filled: the running row maxima
  for (int j = 0; j < n; ++j) {
    const T* column = &at(0, j);
    for (int i = 0; i < n; ++i) {
      const double t = magnitude(column[i]);
      if (t > big[i]) big[i] = t;
    }
  }
  for (int i = 0; i < n; ++i) {
    if (big[i] == 0.0) throw keys::SINGULARITY;
    big[i] = 1.0 / big[i];
  }
  double parity = 1.0;
  for (int j = 0; j < n; ++j) {
    T* column = &at(0, j);
    // column[i] -= sum over k < min(i, j) of a(i, k) * column[k], taken k by k.
    for (int k = 0; k < j; ++k) {
      const T ck = column[k];
      const T* lower = &at(0, k);
      for (int i = k + 1; i < n; ++i) column[i] = column[i] - lower[i] * ck;
    }
    double best = 0.0;
    int pivot = j;
    for (int i = j; i < n; ++i) {
      const double measure = scale.get()[i] * magnitude(column[i]);
      if (measure >= best) {
        best = measure;
        pivot = i;
      }
    }
    if (pivot != j) {
      for (int k = 0; k < n; ++k) std::swap(at(pivot, k), at(j, k));
      parity = -parity;
      scale.get()[pivot] = scale.get()[j];
    }
    if (j != n - 1) {
      if (is_zero(column[j])) throw keys::SINGULARITY;
      const T diagonal = column[j];
      for (int i = j + 1; i < n; ++i) column[i] = column[i] / diagonal;
    }
  }
  return parity;
}

// The determinant of the column-major n x n array a (changed).
template <class T>
T determinant(T* a, int n) {
  auto at = [a, n](int i, int j) { return a[i + static_cast<int64_t>(j) * n]; };
  if (n == 2) return at(0, 0) * at(1, 1) - at(1, 0) * at(0, 1);
  if (n == 3) {
    // Sarrus' rule in extended precision.
    auto w = [&](int i, int j) { return widen(at(i, j % 3)); };
    auto sum = widen(T{}) - widen(T{});
    for (int i = 0; i < 3; ++i)
      sum = sum + w(0, i) * (w(1, i + 1) * w(2, i + 2) - w(1, i + 2) * w(2, i + 1));
    return narrow(sum);
  }
  double parity = 1.0;
  if constexpr (std::is_same_v<T, double>) {
    // A zero row or a zero pivot before the last column makes the determinant 0; a zero last
    // pivot (its row recorded) leaves the product to say so.
    Scratch<double> scales(static_cast<uint64_t>(n));
    Scratch<double> pivots(static_cast<uint64_t>(n));
    pivots.get()[n - 1] = -1.0;
    if (matrixlib_detail::factor_real(a, n, n, scales.get(), pivots.get(), parity, false) &&
        pivots.get()[n - 1] < 0)
      return 0.0;
  } else {
    try {
      parity = crout(a, n);
    } catch (const char* key) {
      if (std::string_view(key) == keys::SINGULARITY) return T{};
      throw;
    }
  }
  T product = one<T>();
  for (int i = 0; i < n; ++i) product = product * at(i, i);
  if constexpr (std::is_same_v<T, double>)
    return parity * product;
  else
    return T{parity * product.r, parity * product.i};
}

aComplex* new_number(ItsAllocator* gc, double re, double im) {
  sComplex* z = nullptr;
  if (FAILED(gc->mkComplex(&z)) || z == nullptr) throw_gc_alloc_failure();
  z->type = Num;
  z->data = {re, im};
  return static_cast<aComplex*>(z);
}

}  // namespace

aComplex* det(XfnCallContext* ctx, aMatrix* m) {
  if (m->_flags & MATRIX_HAS_EMBEDDED) throw keys::MAY_NOT_BE_NESTED_ARG[1];
  if (m->rows() != m->cols()) throw keys::MUST_BE_SQUARE_ARG[1];
  if (plane_holds_nan(m->data.rvp, m->rows(), m->cols(), m->_anr) ||
      plane_holds_nan(m->data.ivp, m->rows(), m->cols(), m->_anr))
    throw_invalid_operation();
  const int n = m->rows();
  if (n < 1) throw keys::INVALID_DIMENSION_ARG[1];
  const uint64_t count = static_cast<uint64_t>(n) * n;
  const double* re = m->data.rvp;
  const double* im = m->data.ivp;
  const int64_t ld = m->_anr;
  // The decomposition runs on a private copy: the argument is never changed.
  if (im == nullptr) {
    Scratch<double> a(count);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        a.get()[i + static_cast<int64_t>(j) * n] = re != nullptr ? re[i + j * ld] : 0.0;
    return new_number(ctx->gc, determinant(a.get(), n), 0.0);
  }
  Scratch<Complex> a(count);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      a.get()[i + static_cast<int64_t>(j) * n] = {re != nullptr ? re[i + j * ld] : 0.0,
                                                  im[i + j * ld]};
  const Complex d = determinant(a.get(), n);
  return new_number(ctx->gc, d.r, d.i);
}

Anyval* det(XfnCallContext* ctx, Anyval* m) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const BaseType kind = is_pseudo_pointer(m) ? AUnknown : m->type;
    if (kind == Fun || kind == Lam || kind == Rng)
      return reinterpret_cast<Anyval*>(mkError(ctx->gc, keys::ILLEGAL_CONTEXT, 1, 0));
    if (kind != Mat) return reinterpret_cast<Anyval*>(mkError(ctx->gc, keys::MUST_BE_ARRAY, 1, 0));
    return reinterpret_cast<Anyval*>(det(ctx, as<aMatrix>(m)));
  });
}
