// Shared by the eigenvalue tests: the real collector as the allocator, a fake engine
// call-back that logs DeleteIfNeeded, matrix makers (row by row, as [[a, b], [c, d]] is
// written), readers of results and error values, and long-double residual measures.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "platform/class_table.h"
#include "testsupport/collector_test.h"
#include "testsupport/fake_engine.h"
#include "testsupport/scoped_home.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_cast.h"
#include "values/allocator.h"
#include "values/engine_callback.h"
#include "values/views.h"
#include "testsupport/value_makers.h"

namespace eigen_test {

inline constexpr double EPS = 2.220446049250313e-16;  // 2^-52

using cd = std::complex<double>;
using cld = std::complex<long double>;

// The engine's call-back as far as the eigen built-ins use it: DeleteIfNeeded is logged.
class FakeCore final : public ts::testing::FakeEngine {
 public:
  ts::gc_vector<sAnyval*> deleted;

  HRESULT DeleteIfNeeded(sAnyval** value) override {
    deleted.push_back(*value);
    return S_OK;
  }
};

using ts::testing::value;

using ts::testing::ErrorInfo;
using ts::testing::error_of;

// Element (i, j); 0 when the plane is absent.
inline cd at(const aMatrix* m, int i, int j) {
  const int64_t k = i + static_cast<int64_t>(j) * m->_anr;
  return {m->data.rvp ? m->data.rvp[k] : 0.0, m->data.ivp ? m->data.ivp[k] : 0.0};
}

// The elements of a one-column result.
inline std::vector<cd> column(const aMatrix* m, int j = 0) {
  std::vector<cd> out;
  for (int i = 0; i < m->rows(); ++i) out.push_back(at(m, i, j));
  return out;
}

// Both planes row by row (absent planes as empty vectors), to compare arguments bit by bit.
struct Snapshot {
  std::vector<double> re, im;
  bool operator==(const Snapshot&) const = default;
};
inline Snapshot snapshot(const aMatrix* m) {
  Snapshot s;
  for (int j = 0; j < m->cols(); ++j) {
    for (int i = 0; i < m->rows(); ++i) {
      const int64_t k = i + static_cast<int64_t>(j) * m->_anr;
      if (m->data.rvp) s.re.push_back(m->data.rvp[k]);
      if (m->data.ivp) s.im.push_back(m->data.ivp[k]);
    }
  }
  return s;
}

// The row-by-row elements of P B P^T for the n x n row-by-row b: element (i, j) is
// b(p[i], p[j]), so the balancing has rows and columns to exchange.
inline std::vector<double> permuted(const std::vector<double>& b, const std::vector<int>& p) {
  const size_t n = p.size();
  std::vector<double> out(n * n);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) out[i * n + j] = b[p[i] * n + p[j]];
  return out;
}

// Frobenius norm, in long double.
inline long double frobenius(const aMatrix* a) {
  long double s = 0;
  for (int j = 0; j < a->cols(); ++j)
    for (int i = 0; i < a->rows(); ++i) s += std::norm(cld(at(a, i, j)));
  return std::sqrt(s);
}

// max over k of |A v_k - lambda_k v_k| / |v_k| (Euclidean), in long double; NaN wins.
inline long double worst_residual(const aMatrix* a, const std::vector<cd>& lambda,
                                  const aMatrix* v) {
  const int n = a->rows();
  long double worst = 0;
  for (int k = 0; k < n; ++k) {
    long double r2 = 0, v2 = 0;
    for (int i = 0; i < n; ++i) {
      cld s = 0;
      for (int j = 0; j < n; ++j) s += cld(at(a, i, j)) * cld(at(v, j, k));
      s -= cld(lambda[k]) * cld(at(v, i, k));
      r2 += std::norm(s);
      v2 += std::norm(cld(at(v, i, k)));
    }
    const long double r = std::sqrt(r2 / v2);
    if (!(r <= worst)) worst = r;
  }
  return worst;
}

// max |(V* V - I)(i, j)|, in long double; NaN wins.
inline long double orthonormality_error(const aMatrix* v) {
  const int n = v->cols();
  long double worst = 0;
  for (int p = 0; p < n; ++p) {
    for (int q = 0; q < n; ++q) {
      cld s = 0;
      for (int i = 0; i < v->rows(); ++i) s += std::conj(cld(at(v, i, p))) * cld(at(v, i, q));
      const long double d = std::abs(s - cld(p == q ? 1 : 0));
      if (!(d <= worst)) worst = d;
    }
  }
  return worst;
}

// The kinds of random matrix the tests draw.
enum class Kind { general, symmetric, complex, hermitian };

class EigenTest : public ts::testing::CollectorTest {
 protected:
  // An n x n matrix of uniform elements in [-1, 1] of the given kind.
  aMatrix* random(Kind kind, int n, uint32_t seed) {
    const bool complex = kind == Kind::complex || kind == Kind::hermitian;
    auto [re, im] = ts::testing::uniform_planes(static_cast<size_t>(n) * n, seed, complex);
    const auto rc = [n](int i, int j) { return static_cast<size_t>(i) * n + j; };
    if (kind == Kind::symmetric || kind == Kind::hermitian) {
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < i; ++j) {
          re[rc(j, i)] = re[rc(i, j)];
          if (complex) im[rc(j, i)] = -im[rc(i, j)];
        }
        if (complex) im[rc(i, i)] = 0.0;
      }
    }
    return matrix(n, n, re, im);
  }

  FakeCore core_;
  XfnCallContext ctx_{gc_, &core_};
};

}  // namespace eigen_test
