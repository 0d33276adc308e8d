// Determinants: closed forms for orders 2 and 3, otherwise the product of the pivots of the
// shared LU factorisations with implicit (row-scaled) partial pivoting.
#include "xfn/determinant.h"

#include <cstdint>

#include "matrixkernels/complex_lu_factor.h"
#include "matrixkernels/real_lu_factor.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/nan_operands.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "values/work_arrays.h"
#include "valuehelpers/engine_values.h"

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

using Complex = Cplx<double>;
using WideComplex = Cplx<long double>;

long double widen(double x) { return x; }
WideComplex widen(Complex z) { return {z.r, z.i}; }
double narrow(long double x) { return static_cast<double>(x); }
Complex narrow(WideComplex z) { return {static_cast<double>(z.r), static_cast<double>(z.i)}; }

// A scratch array; a failed allocation throws "out of memory".
template <class T>
struct Scratch : work_arrays::Scratch<T> {
  explicit Scratch(uint64_t n) : work_arrays::Scratch<T>(n) {
    if (!this->ok()) throw keys::OUT_OF_MEMORY;
  }
};

// Orders 2 and 3 in closed form: the column-major n x n array a.
template <class T>
T closed_form(const T* a, int n) {
  auto at = [a, n](int i, int j) { return a[i + static_cast<int64_t>(j) * n]; };
  if (n == 2) return at(0, 0) * at(1, 1) - at(1, 0) * at(0, 1);
  // Sarrus' rule in extended precision.
  auto w = [&](int i, int j) { return widen(at(i, j % 3)); };
  auto sum = widen(T{}) - widen(T{});
  for (int i = 0; i < 3; ++i)
    sum = sum + w(0, i) * (w(1, i + 1) * w(2, i + 2) - w(1, i + 2) * w(2, i + 1));
  return narrow(sum);
}

// The determinant of the n x n complex matrix in the column-major planes re, im (changed), the
// same way; ties go to the last row.
Complex complex_determinant(double* re, double* im, int n) {
  if (n == 2 || n == 3) {
    Complex a[9];
    for (int i = 0; i < n * n; ++i) a[i] = {re[i], im[i]};
    return closed_form(a, n);
  }
  Scratch<double> scales(static_cast<uint64_t>(n));
  Scratch<double> pivots(static_cast<uint64_t>(n));
  pivots.get()[n - 1] = -1.0;
  matrixlib_detail::ComplexLuRules rules;
  rules.ties_to_last = true;
  double parity = 1.0;
  if (matrixlib_detail::factor_complex(re, im, n, n, scales.get(), pivots.get(), parity, rules) &&
      pivots.get()[n - 1] < 0)
    return {};
  Complex product{1.0, 0.0};
  for (int i = 0; i < n; ++i) {
    const int64_t d = i + static_cast<int64_t>(i) * n;
    product = product * Complex{re[d], im[d]};
  }
  return {parity * product.r, parity * product.i};
}

// The determinant of the column-major n x n array a (changed). A zero row or a zero pivot
// before the last column makes the determinant 0; a zero last pivot (its row recorded) leaves
// the product to say so.
double real_determinant(double* a, int n) {
  if (n == 2 || n == 3) return closed_form(a, n);
  double parity = 1.0;
  Scratch<double> scales(static_cast<uint64_t>(n));
  Scratch<double> pivots(static_cast<uint64_t>(n));
  pivots.get()[n - 1] = -1.0;
  if (matrixlib_detail::factor_real(a, n, n, scales.get(), pivots.get(), parity, false) &&
      pivots.get()[n - 1] < 0)
    return 0.0;
  double product = 1.0;
  for (int i = 0; i < n; ++i) product = product * a[i + static_cast<int64_t>(i) * n];
  return parity * product;
}

aComplex* new_number(ItsAllocator* gc, double re, double im) {
  sComplex* z = make_number(gc, re, im);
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
    return new_number(ctx->gc, real_determinant(a.get(), n), 0.0);
  }
  Scratch<double> ar(count);
  Scratch<double> ai(count);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int64_t at = i + static_cast<int64_t>(j) * n;
      ar.get()[at] = re != nullptr ? re[i + j * ld] : 0.0;
      ai.get()[at] = im[i + j * ld];
    }
  const Complex d = complex_determinant(ar.get(), ai.get(), n);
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
