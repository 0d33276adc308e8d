// Problems for the optimisation library's tests, written as tables.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "frontmip/frontmip.h"

namespace frontmip_test {

// A linear program: rows of coefficients, each with its kind and right side.
struct Lp {
  std::vector<double> c;
  std::vector<std::vector<double>> a;  // a[i][j]: constraint i, variable j
  std::string kinds;
  std::vector<double> b;
  std::vector<double> lower, upper;  // empty: 0 .. 1e30
};

inline fm_handle load(const Lp& lp) {
  const int n = static_cast<int>(lp.c.size()), m = static_cast<int>(lp.b.size());
  std::vector<double> dense(static_cast<size_t>(n) * m);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) dense[static_cast<size_t>(j) * m + i] = lp.a[i][j];
  std::vector<double> lo = lp.lower.empty() ? std::vector<double>(n, 0.0) : lp.lower;
  std::vector<double> hi = lp.upper.empty() ? std::vector<double>(n, 1e30) : lp.upper;
  return fm_load_lp(n, m, 1, lp.c.data(), lp.b.data(), lp.kinds.data(), nullptr, nullptr,
                    nullptr, dense.data(), lo.data(), hi.data(), nullptr, nullptr, nullptr,
                    nullptr);
}

struct Solution {
  int status = -1;
  double objective = NAN;
  std::vector<double> x, prices, slacks, costs;
};

inline Solution read(fm_handle p, int n, int m) {
  Solution s;
  s.x.assign(n, NAN);
  s.costs.assign(n, NAN);
  s.prices.assign(m, NAN);
  s.slacks.assign(m, NAN);
  fm_solution(p, &s.status, &s.objective, s.x.data(), s.prices.data(), s.slacks.data(),
              s.costs.data());
  return s;
}

// The evaluation callback of the nonlinear tests calls the function of the running test.
using Functions = std::function<double(const double* x, double* c)>;
inline Functions& current_functions() {
  static Functions f;
  return f;
}
inline int evaluations = 0;
inline int32_t evaluate(fm_handle, int32_t, int32_t, double* f, double* c, const double* x,
                        int32_t, int32_t) {
  ++evaluations;
  *f = current_functions()(x, c);
  return 0;
}

inline fm_handle load_nlp(int n, const std::string& kinds, const std::vector<double>& start,
                          const std::vector<double>& lower = {},
                          const std::vector<double>& upper = {}) {
  const int m = static_cast<int>(kinds.size());
  std::vector<double> ones(n, 1.0), zeros(m, 0.0), work(static_cast<size_t>(n) * m + 1);
  std::vector<double> lo = lower.empty() ? std::vector<double>(n, -1e30) : lower;
  std::vector<double> hi = upper.empty() ? std::vector<double>(n, 1e30) : upper;
  return fm_load_nlp(n, m, 1, ones.data(), zeros.data(), kinds.data(), nullptr, nullptr, nullptr,
                     work.data(), start.data(), lo.data(), hi.data(), nullptr, n * m, evaluate,
                     nullptr);
}

}  // namespace frontmip_test
