// Values, readers and tolerances for the tests of the operators, powers, absolute value and
// constructors, over the real collector (created once per test program).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "collector/garbage_collector.h"
#include "gcext/gc_containers.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "testsupport/test_collector.h"
#include "values/allocator.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/views.h"

namespace arith_test {

using cplx = std::complex<double>;

// Machine epsilon, and the relative tolerances derived from it.
inline constexpr double EPS = std::numeric_limits<double>::epsilon();
// A few roundings (kernels, short sums).
inline constexpr double FEW_ROUNDINGS = 8 * EPS;

// |a - b| within tol relative to max(1, |b|); a NaN on either side fails.
inline bool near(double a, double b, double tol) {
  return std::fabs(a - b) <= tol * std::fmax(1.0, std::fabs(b));
}
inline bool near(cplx a, cplx b, double tol) {
  return near(a.real(), b.real(), tol) && near(a.imag(), b.imag(), tol);
}

// The collector object, made once for the program.
inline ItsAllocator* collector() {
  ItsAllocator* gc = ts::testing::test_collector();
  if (gc == nullptr) ADD_FAILURE() << "collector not created";
  return gc;
}

// Which planes a test matrix gets: those its elements need, or both whatever they hold.
enum class Planes { AsNeeded, Both, RealOnly };

class ValuesTest : public ::testing::Test, public ts::gc_scanned {
 protected:
  template <class T>
  static Anyval* any(T* v) {
    return reinterpret_cast<Anyval*>(v);
  }

  Anyval* num(double re, double im = 0) {
    sComplex* z = nullptr;
    EXPECT_EQ(gc_->mkComplex(&z), S_OK);
    z->type = Num;
    z->data = {re, im};
    return any(z);
  }
  Anyval* num(cplx z) { return num(z.real(), z.imag()); }

  // A matrix given row by row.
  Anyval* mat(std::initializer_list<std::initializer_list<cplx>> rows,
              Planes planes = Planes::AsNeeded) {
    std::vector<std::vector<cplx>> r;
    for (const auto& row : rows) r.emplace_back(row);
    return mat(r, planes);
  }
  Anyval* mat(const std::vector<std::vector<cplx>>& rows, Planes planes = Planes::AsNeeded) {
    const int m = static_cast<int>(rows.size());
    const int n = m > 0 ? static_cast<int>(rows[0].size()) : 0;
    bool any_re = false;
    bool any_im = false;
    for (const auto& row : rows)
      for (cplx z : row) {
        any_re = any_re || z.real() != 0;
        any_im = any_im || z.imag() != 0;
      }
    const bool need_re = planes != Planes::AsNeeded || any_re || !any_im;
    const bool need_im = planes == Planes::Both || (planes == Planes::AsNeeded && any_im);
    double* re = need_re ? plane(m * n) : nullptr;
    double* im = need_im ? plane(m * n) : nullptr;
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < n; ++j) {
        if (re) re[i + j * m] = rows[i][j].real();
        if (im) im[i + j * m] = rows[i][j].imag();
      }
    sMatrix* out = nullptr;
    EXPECT_EQ(gc_->mkMatrix(&out, re, im, m, n, m * n * 8), S_OK);
    return any(out);
  }
  // A column vector.
  Anyval* col(std::initializer_list<cplx> elements, Planes planes = Planes::AsNeeded) {
    std::vector<std::vector<cplx>> rows;
    for (cplx z : elements) rows.push_back({z});
    return mat(rows, planes);
  }

  // [s; 1] with s an embedded string, flagged as holding embedded values.
  Anyval* nested_column() {
    Anyval* m = col({0, 1});
    auto* rec = reinterpret_cast<sMatrix*>(m);
    rec->data.rvp[0] = make_embedded(reinterpret_cast<sAnyval*>(aString::mk(gc_, "s")));
    rec->_flags |= MATRIX_HAS_EMBEDDED;
    return m;
  }

  Anyval* str(const char* text) { return any(aString::mk(gc_, text)); }
  Anyval* range(double a, double b, double c) {
    return any(aRange::mk(gc_, num(a), num(b), num(c)));
  }
  // A lambda record: only its kind is read by the operators.
  Anyval* lambda() {
    static sLambda l{};
    l.type = Lam;
    return any(&l);
  }
  Anyval* unit(std::initializer_list<double> exponents) {
    UnitPowers p{};
    int k = 0;
    for (double e : exponents) p.dims[k++] = e;
    return any(aUnit::mk(gc_, p));
  }

  double* plane(int n) {
    double* p = nullptr;
    EXPECT_EQ(gc_->mkDblVec(&p, n), S_OK);
    return p;
  }

  // ---- Readers --------------------------------------------------------------------------
  static std::string key(const Anyval* v) {
    if (v == nullptr || v->type != Err) return "(not an error)";
    return reinterpret_cast<const sError*>(v)->description->data.val;
  }
  static int argno(const Anyval* v) {
    return v != nullptr && v->type == Err ? reinterpret_cast<const sError*>(v)->param_no : -1;
  }
  // "key@argno" of an error value, for tables of expected failures.
  static std::string failure(const Anyval* v) { return key(v) + "@" + std::to_string(argno(v)); }

  static cplx number(const Anyval* v) {
    EXPECT_EQ(v->type, Num) << key(v);
    if (v->type != Num) return {std::nan(""), std::nan("")};
    const auto* z = reinterpret_cast<const sComplex*>(v);
    return {z->data.rp, z->data.ip};
  }
  static const sMatrix* matrix(const Anyval* v) {
    EXPECT_EQ(v->type, Mat) << key(v);
    return reinterpret_cast<const sMatrix*>(v);
  }
  // Element (i, j); an absent plane reads as 0.
  static cplx at(const Anyval* v, int i, int j = 0) {
    const sMatrix* m = reinterpret_cast<const sMatrix*>(v);
    const int64_t k = i + static_cast<int64_t>(j) * m->_anr;
    return {m->data.rvp ? m->data.rvp[k] : 0.0, m->data.ivp ? m->data.ivp[k] : 0.0};
  }
  // All elements, row by row.
  static std::vector<std::vector<cplx>> elements(const Anyval* v) {
    const sMatrix* m = matrix(v);
    std::vector<std::vector<cplx>> rows;
    if (v->type != Mat) return rows;
    for (int i = 0; i < m->data.dims[0]; ++i) {
      rows.emplace_back();
      for (int j = 0; j < m->data.dims[1]; ++j) rows.back().push_back(at(v, i, j));
    }
    return rows;
  }
  static bool has_real(const Anyval* v) { return matrix(v)->data.rvp != nullptr; }
  static bool has_imag(const Anyval* v) { return matrix(v)->data.ivp != nullptr; }

  // Every element of a within tol of b's (same shape).
  static ::testing::AssertionResult matrices_near(const Anyval* a,
                                                  const std::vector<std::vector<cplx>>& b,
                                                  double tol) {
    const auto x = elements(a);
    if (x.size() != b.size() || (!b.empty() && x[0].size() != b[0].size()))
      return ::testing::AssertionFailure() << "shape differs: " << key(a);
    for (size_t i = 0; i < b.size(); ++i)
      for (size_t j = 0; j < b[i].size(); ++j)
        if (!near(x[i][j], b[i][j], tol))
          return ::testing::AssertionFailure()
                 << "(" << i << "," << j << "): " << x[i][j] << " vs " << b[i][j];
    return ::testing::AssertionSuccess();
  }

  ItsAllocator* gc_ = collector();
  XfnCallContext ctx_{gc_, nullptr};
};

}  // namespace arith_test
