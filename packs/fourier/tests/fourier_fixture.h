// The fourier tests: the real collector, a fake engine whose user functions are C++ callables,
// and makers and readers of vectors and matrices.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "fourier/fourier.h"
#include "testsupport/lambda_engine.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"
#include "values/allocator.h"
#include "values/views.h"

namespace fourier_test {

using cplx = std::complex<double>;
using ts::testing::error_of;
using ts::testing::ErrorInfo;
using ts::testing::is_kind;

class FourierTest : public ::testing::Test {
 protected:
  Anyval* number(double re, double im = 0) { return ts::testing::num(gc_, re, im); }
  Anyval* column(const std::vector<double>& re, const std::vector<double>& im = {}) {
    return matrix(static_cast<int>(re.size()), 1, re, im);
  }
  // rows x cols from column-major planes.
  Anyval* matrix(int rows, int cols, const std::vector<double>& re, const std::vector<double>& im = {}) {
    std::vector<double> rr, ii;
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < cols; ++j) {
        rr.push_back(re[static_cast<size_t>(i + j * rows)]);
        if (!im.empty()) ii.push_back(im[static_cast<size_t>(i + j * rows)]);
      }
    return reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, rows, cols, rr, ii));
  }
  // The elements of a matrix result in column-major order (NaN for anything else).
  static std::vector<cplx> elements(const Anyval* v) {
    if (!is_kind(v, Mat)) return {cplx(std::nan(""), 0)};
    const auto* m = reinterpret_cast<const sMatrix*>(v);
    std::vector<cplx> out;
    for (int j = 0; j < m->data.dims[1]; ++j)
      for (int i = 0; i < m->data.dims[0]; ++i)
        out.emplace_back(ts::testing::real_at(m, i, j), ts::testing::imag_at(m, i, j));
    return out;
  }
  static cplx number_of(const Anyval* v) {
    if (!is_kind(v, Num)) return {std::nan(""), std::nan("")};
    const auto& z = reinterpret_cast<const sComplex*>(v)->data;
    return {z.rp, z.ip};
  }
  // A user function of one complex argument.
  Anyval* function(std::function<cplx(cplx)> f) {
    return reinterpret_cast<Anyval*>(engine_.lambda(1, [f](ItsAllocator* gc, ts::testing::LambdaEngine::Args args) {
      const auto& z = reinterpret_cast<const sComplex*>(args.at(0))->data;
      const cplx y = f({z.rp, z.ip});
      return ts::testing::num(gc, y.real(), y.imag());
    }));
  }

  ItsAllocator* gc_ = ts::testing::test_collector();
  ts::testing::LambdaEngine engine_{gc_};
  XfnCallContext ctx_{gc_, &engine_};
};

// The direct transform Σ x_j e^{sign·2πi·jk/n}, in long double.
inline std::vector<cplx> direct_dft(const std::vector<cplx>& x, int sign) {
  const size_t n = x.size();
  std::vector<cplx> out(n);
  const long double pi2 = 6.283185307179586476925286766559L;
  for (size_t k = 0; k < n; ++k) {
    long double re = 0, im = 0;
    for (size_t j = 0; j < n; ++j) {
      const long double angle = sign * pi2 * static_cast<long double>((j * k) % n) / n;
      const long double c = std::cos(angle), s = std::sin(angle);
      re += x[j].real() * c - x[j].imag() * s;
      im += x[j].real() * s + x[j].imag() * c;
    }
    out[k] = {static_cast<double>(re), static_cast<double>(im)};
  }
  return out;
}

}  // namespace fourier_test
