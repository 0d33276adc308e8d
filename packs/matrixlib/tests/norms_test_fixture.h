// Shared by the singular-value, norm and condition-number tests: the real collector as the
// allocator, matrix makers, result readers and independent long-double references.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "matrixlib/svd.h"
#include "platform/class_table.h"
#include "testsupport/scoped_home.h"
#include "testsupport/test_collector.h"
#include "values/allocator.h"
#include "values/embedded.h"
#include "values/views.h"
#include "testsupport/value_makers.h"

namespace norms_test {

inline constexpr double EPS = 2.220446049250313e-16;  // 2^-52

using cld = std::complex<long double>;

// A dense complex matrix for reference computations; (i, j) at i + j * rows.
struct Dense {
  int rows = 0;
  int cols = 0;
  std::vector<cld> a;
  Dense(int r, int c) : rows(r), cols(c), a(static_cast<size_t>(r) * c) {}
  cld& operator()(int i, int j) { return a[i + static_cast<size_t>(j) * rows]; }
  cld operator()(int i, int j) const { return a[i + static_cast<size_t>(j) * rows]; }
};

inline Dense multiply(const Dense& x, const Dense& y) {
  Dense r(x.rows, y.cols);
  for (int j = 0; j < y.cols; ++j)
    for (int k = 0; k < x.cols; ++k)
      for (int i = 0; i < x.rows; ++i) r(i, j) += x(i, k) * y(k, j);
  return r;
}

inline Dense conjugate_transpose(const Dense& x) {
  Dense r(x.cols, x.rows);
  for (int j = 0; j < x.cols; ++j)
    for (int i = 0; i < x.rows; ++i) r(j, i) = std::conj(x(i, j));
  return r;
}

// The largest modulus of x - y.
inline long double max_difference(const Dense& x, const Dense& y) {
  long double worst = 0;
  for (size_t k = 0; k < x.a.size(); ++k) {
    const long double d = std::abs(x.a[k] - y.a[k]);
    if (!(d <= worst)) worst = d;  // a NaN takes over
  }
  return worst;
}

inline Dense identity_dense(int n) {
  Dense r(n, n);
  for (int k = 0; k < n; ++k) r(k, k) = 1;
  return r;
}

// Reference norms by their definitions.
inline long double column_sum_norm(const Dense& x) {
  long double best = 0;
  for (int j = 0; j < x.cols; ++j) {
    long double s = 0;
    for (int i = 0; i < x.rows; ++i) s += std::abs(x(i, j));
    if (s > best) best = s;
  }
  return best;
}

inline long double row_sum_norm(const Dense& x) {
  long double best = 0;
  for (int i = 0; i < x.rows; ++i) {
    long double s = 0;
    for (int j = 0; j < x.cols; ++j) s += std::abs(x(i, j));
    if (s > best) best = s;
  }
  return best;
}

inline long double frobenius_norm(const Dense& x) {
  long double s = 0;
  for (const cld& z : x.a) s += std::norm(z);
  return std::sqrt(s);
}

// |det(A - l B)| / (||A - l B||^(n-1) (||A|| + |l| ||B||)): bounded by the smallest singular
// value of A - l B relative to the pencil's size, so it is about the backward error.
inline long double scaled_determinant(const Dense& a, const Dense& b, cld l) {
  const int n = a.rows;
  Dense m(n, n);
  for (size_t k = 0; k < m.a.size(); ++k) m.a[k] = a.a[k] - l * b.a[k];
  const long double size = frobenius_norm(m);
  long double det = 1;
  for (int k = 0; k < n; ++k) {
    int p = k;
    for (int i = k + 1; i < n; ++i)
      if (std::abs(m(i, k)) > std::abs(m(p, k))) p = i;
    for (int j = 0; j < n; ++j) std::swap(m(k, j), m(p, j));
    det *= std::abs(m(k, k));
    if (m(k, k) == cld(0)) break;
    for (int i = k + 1; i < n; ++i) {
      const cld f = m(i, k) / m(k, k);
      for (int j = k; j < n; ++j) m(i, j) -= f * m(k, j);
    }
  }
  return det / (std::pow(size, n - 1) * (frobenius_norm(a) + std::abs(l) * frobenius_norm(b)));
}

// Gauss-Jordan inverse with partial pivoting in long double (the matrix must be regular).
inline Dense reference_inverse(Dense x) {
  const int n = x.rows;
  Dense r = identity_dense(n);
  for (int k = 0; k < n; ++k) {
    int p = k;
    for (int i = k + 1; i < n; ++i)
      if (std::abs(x(i, k)) > std::abs(x(p, k))) p = i;
    for (int j = 0; j < n; ++j) {
      std::swap(x(k, j), x(p, j));
      std::swap(r(k, j), r(p, j));
    }
    const cld pivot = x(k, k);
    for (int j = 0; j < n; ++j) {
      x(k, j) /= pivot;
      r(k, j) /= pivot;
    }
    for (int i = 0; i < n; ++i) {
      if (i == k) continue;
      const cld f = x(i, k);
      for (int j = 0; j < n; ++j) {
        x(i, j) -= f * x(k, j);
        r(i, j) -= f * r(k, j);
      }
    }
  }
  return r;
}

// The collector of this test program.
inline ItsAllocator* shared_allocator() { return ts::testing::test_collector(); }

class MatrixTest : public ::testing::Test, public ts::gc_scanned {
 protected:
  void SetUp() override { ASSERT_NE(ctx_.gc, nullptr) << "collector not registered"; }

  // A zeroed plane of n doubles.
  double* plane(int64_t n) {
    double* p = nullptr;
    EXPECT_EQ(ctx_.gc->mkDblVec(&p, static_cast<int32_t>(n)), S_OK);
    return p;
  }

  // A rows x cols matrix from elements given row by row (as [[a, b], [c, d]] reads); an
  // empty list leaves that plane absent. stride 0 means rows.
  aMatrix* matrix(int rows, int cols, const std::vector<double>& re,
                  const std::vector<double>& im = {}, int stride = 0) {
    aMatrix* m = ts::testing::matrix_from_rows(ctx_.gc, rows, cols, re, im, stride);
    EXPECT_NE(m, nullptr);
    return m;
  }

  // Elements uniform in [-1, 1) from a fixed seed, both planes when complex.
  aMatrix* random_matrix(int rows, int cols, uint32_t seed, bool complex, double scale = 1.0) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> re(static_cast<size_t>(rows) * cols);
    std::vector<double> im(complex ? re.size() : 0);
    for (double& x : re) x = scale * u(gen);
    for (double& x : im) x = scale * u(gen);
    return matrix(rows, cols, re, im);
  }

  aMatrix* number_matrix_with_string(int rows, int cols, int at_row, int at_col) {
    std::vector<double> re(static_cast<size_t>(rows) * cols, 1.0);
    aMatrix* m = matrix(rows, cols, re);
    sString* s = nullptr;
    EXPECT_EQ(ctx_.gc->mkString(&s, "text"), S_OK);
    m->data.rvp[at_row + static_cast<int64_t>(at_col) * m->_anr] =
        make_embedded(reinterpret_cast<sAnyval*>(s));
    return m;
  }

  Anyval* number(double re, double im = 0) {
    sComplex* z = nullptr;
    EXPECT_EQ(ctx_.gc->mkComplex(&z), S_OK);
    z->type = Num;
    z->data = {re, im};
    return reinterpret_cast<Anyval*>(z);
  }

  Anyval* string_value(const char* text) {
    sString* s = nullptr;
    EXPECT_EQ(ctx_.gc->mkString(&s, text), S_OK);
    return reinterpret_cast<Anyval*>(s);
  }

  static Anyval* value(aMatrix* m) { return reinterpret_cast<Anyval*>(m); }

  // The largest singular value by way of the real 2n x 2n embedding [[Re, -Im], [Im, Re]],
  // whose singular values are those of d, each twice.
  double spectral_norm_by_embedding(const Dense& d) {
    const int n = d.rows;
    const int64_t s = 2 * n;
    aMatrix* big = matrix(2 * n, 2 * n, std::vector<double>(static_cast<size_t>(s * s)));
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const double re = static_cast<double>(d(i, j).real());
        const double im = static_cast<double>(d(i, j).imag());
        big->data.rvp[i + j * s] = re;
        big->data.rvp[i + n + (j + n) * s] = re;
        big->data.rvp[i + n + j * s] = im;
        big->data.rvp[i + (j + n) * s] = -im;
      }
    EXPECT_EQ(svd_values(big), nullptr);
    return big->data.rvp[0];
  }

  static Dense dense(const aMatrix* m) {
    Dense d(m->rows(), m->cols());
    for (int j = 0; j < m->cols(); ++j)
      for (int i = 0; i < m->rows(); ++i) {
        const int64_t k = i + static_cast<int64_t>(j) * m->_anr;
        d(i, j) = cld(m->data.rvp ? m->data.rvp[k] : 0.0, m->data.ivp ? m->data.ivp[k] : 0.0);
      }
    return d;
  }

  static double re_at(const aMatrix* m, int i, int j) {
    return m->data.rvp[i + static_cast<int64_t>(j) * m->_anr];
  }

  // The error's key, or a note that the value is not an error.
  static std::string key_of(const Anyval* v) {
    if (v == nullptr || v->type != Err) return "(not an error)";
    return reinterpret_cast<const sError*>(v)->description->data.val;
  }
  static int argno_of(const Anyval* v) { return reinterpret_cast<const sError*>(v)->param_no; }
  static int location_of(const Anyval* v) { return reinterpret_cast<const sError*>(v)->_error; }

  // The real part of a number result (NaN, and a failed check, for anything else).
  static double real_of(const Anyval* v) {
    EXPECT_NE(v, nullptr);
    if (v == nullptr || v->type != Num) {
      ADD_FAILURE() << "not a number: " << key_of(v);
      return std::nan("");
    }
    const auto* z = reinterpret_cast<const sComplex*>(v);
    EXPECT_EQ(z->data.ip, 0.0);
    return z->data.rp;
  }

  static const aMatrix* matrix_of(const Anyval* v) {
    if (v == nullptr || v->type != Mat) {
      ADD_FAILURE() << "not a matrix: " << key_of(v);
      return nullptr;
    }
    return reinterpret_cast<const aMatrix*>(v);
  }

  XfnCallContext ctx_{shared_allocator(), nullptr};
};

// An error value with this key, argument number and location code.
#define EXPECT_ERROR_AT(value, key, argno, location) \
  do {                                               \
    const Anyval* v_ = (value);                      \
    EXPECT_EQ(key_of(v_), (key));                    \
    if (v_ && v_->type == Err) {                     \
      EXPECT_EQ(argno_of(v_), (argno));              \
      EXPECT_EQ(location_of(v_), (location));        \
    }                                                \
  } while (0)

}  // namespace norms_test
