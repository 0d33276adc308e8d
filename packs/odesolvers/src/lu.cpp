#include "lu.h"

#include <cmath>

#include "ode_values.h"
#include "values/message_keys.h"

namespace odesolvers {

void lu_decompose(XfnCallContext* ctx, Square& a, std::vector<int>& indx, double& d) {
  constexpr double TINY = 1e-20;
  const int n = a.size();
  Vec vv(n + 1);
  indx.assign(n + 1, 0);
  d = 1.0;
  for (int i = 1; i <= n; ++i) {
    double big = 0.0;
    for (int j = 1; j <= n; ++j) big = std::fmax(big, std::fabs(a(i, j)));
    if (big == 0.0) fail(ctx, keys::ROOT_FINDER_FAILED);
    vv[i] = 1.0 / big;
  }
  for (int j = 1; j <= n; ++j) {
    for (int i = 1; i < j; ++i) {
      long double sum = a(i, j);
      for (int k = 1; k < i; ++k) sum -= static_cast<long double>(a(i, k)) * a(k, j);
      a(i, j) = static_cast<double>(sum);
    }
    double big = 0.0;
    int imax = j;
    for (int i = j; i <= n; ++i) {
      long double sum = a(i, j);
      for (int k = 1; k < j; ++k) sum -= static_cast<long double>(a(i, k)) * a(k, j);
      a(i, j) = static_cast<double>(sum);
      const double dum = vv[i] * std::fabs(a(i, j));
      if (dum >= big) {  // a tie keeps the later row
        big = dum;
        imax = i;
      }
    }
    if (j != imax) {
      for (int k = 1; k <= n; ++k) std::swap(a(imax, k), a(j, k));
      d = -d;
      vv[imax] = vv[j];
    }
    indx[j] = imax;
    if (a(j, j) == 0.0) a(j, j) = TINY;
    if (j != n) {
      const double dum = 1.0 / a(j, j);
      for (int i = j + 1; i <= n; ++i) a(i, j) *= dum;
    }
  }
}

void lu_back_substitute(const Square& a, const std::vector<int>& indx, double* b) {
  const int n = a.size();
  int ii = 0;
  for (int i = 1; i <= n; ++i) {
    const int ip = indx[i];
    long double sum = b[ip];
    b[ip] = b[i];
    if (ii != 0) {
      for (int j = ii; j < i; ++j) sum -= static_cast<long double>(a(i, j)) * b[j];
    } else if (sum != 0) {
      ii = i;
    }
    b[i] = static_cast<double>(sum);
  }
  for (int i = n; i >= 1; --i) {
    long double sum = b[i];
    for (int j = i + 1; j <= n; ++j) sum -= static_cast<long double>(a(i, j)) * b[j];
    b[i] = static_cast<double>(sum / a(i, i));
  }
}

void Extrapolation::extrapolate(int iest, double xest, const double* yest, double* yz,
                                double* dy) {
  x_[iest] = xest;
  for (int j = 1; j <= n_; ++j) dy[j] = yz[j] = yest[j];
  if (iest == 1) {
    for (int j = 1; j <= n_; ++j) d(j, 1) = yest[j];
    return;
  }
  for (int j = 1; j <= n_; ++j) c_[j] = yest[j];
  for (int k1 = 1; k1 < iest; ++k1) {
    const double delta = 1.0 / (x_[iest - k1] - xest);
    const double f1 = xest * delta;
    const double f2 = x_[iest - k1] * delta;
    for (int j = 1; j <= n_; ++j) {
      const double q = d(j, k1);
      d(j, k1) = dy[j];
      const double diff = c_[j] - q;
      dy[j] = f1 * diff;
      c_[j] = f2 * diff;
      yz[j] += dy[j];
    }
  }
  for (int j = 1; j <= n_; ++j) d(j, iest) = dy[j];
}

}  // namespace odesolvers
