// Local weighted quadratic regression at the vertices of the k-d tree, with the diagonal of
// the smoothing operator, and the approximated fit statistics.
#include "loess_fit.h"

#include <algorithm>
#include <cmath>

#include "linpack.h"
#include "statistical_values.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

constexpr int ONE = 1;
constexpr int MAX_COEFFICIENTS = 15;
constexpr double MACHINE_EPS = 2.220446049250313e-16;

}  // namespace

// The factorisation of one local problem, kept for the influence of each neighbour.
struct LoessFit::LocalFit {
  std::vector<double> w;           // square roots of the weights, 1..nf
  std::vector<double> B;           // nf x tau design matrix, then its QR factors
  std::vector<double> qraux;       // tau
  std::vector<double> U, V;        // tau x tau
  std::vector<double> sigma;       // tau (+1 spare for dsvdc)
  std::vector<double> colnorm;     // 1..tau
  double tol = 0;
};

LoessStatus LoessFit::workspace(int n, int d, double f) {
  if (static_cast<double>(n) * f > 2147483647.0) return keys::SPAN_TOO_LARGE;
  n_ = n;
  d_ = d;
  f_ = f;
  nf_ = static_cast<int>(std::min<double>(n, std::floor(n * f)));
  tau_ = (d + 2) * (d + 1) / 2;
  const int capacity = std::max(200, n);
  tree_.allocate(d, capacity, capacity, n);
  const double c = f * 0.2;
  tree_.fc = static_cast<int>(std::floor(n * c));
  nsing_ = 0;
  psi_.assign(n + 1, 0);
  dist_.assign(n + 1, 0.0);
  return nullptr;
}

LoessStatus LoessFit::local_fit_at(XfnCallContext* ctx, const Observations& obs, const double* y,
                                   const double* q, double* s, LocalFit& fit) {
  const int n = n_, d = d_, nf = nf_, tau = tau_;
  std::fill(dist_.begin(), dist_.end(), 0.0);
  for (int k = 1; k <= d; ++k) {
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    for (int i = 1; i <= n; ++i) {
      const double u = obs.X(i, k) - q[k - 1];
      dist_[i] += u * u;
    }
  }
  if (LoessStatus e = select_kth(ctx, 1, n, nf, dist_.data(), psi_.data())) return e;
  const double rho = dist_[psi_[nf]] * std::max(1.0, f_);
  if (!(rho > 0)) return keys::NOT_CONVERGING;
  fit.w.assign(nf + 1, 0.0);
  bool any = false;
  for (int i = 1; i <= nf; ++i) {
    const double r = std::sqrt(dist_[psi_[i]] / rho);
    const double t = 1 - r * r * r;
    fit.w[i] = std::sqrt(std::max(0.0, t * t * t));  // prior weights are all 1
    any = any || fit.w[i] != 0;
  }
  if (!any) return keys::NOT_CONVERGING;
  fit.B.assign(static_cast<size_t>(nf) * tau, 0.0);
  auto b = [&](int i, int j) -> double& { return fit.B[(i - 1) + static_cast<size_t>(j - 1) * nf]; };
  std::vector<double> eta(nf + 1);
  for (int i = 1; i <= nf; ++i) {
    const int o = psi_[i];
    const double w = fit.w[i];
    int col = 1;
    b(i, col++) = w;
    for (int k = 1; k <= d; ++k) b(i, col++) = w * (obs.X(o, k) - q[k - 1]);
    for (int k = 1; k <= d; ++k) {
      const double uk = obs.X(o, k) - q[k - 1];
      b(i, col++) = w * uk * uk;
      for (int m = k + 1; m <= d; ++m) b(i, col++) = w * uk * (obs.X(o, m) - q[m - 1]);
    }
    eta[i] = w * y[o];
  }
  fit.colnorm.assign(tau + 1, 1.0);
  for (int j = 1; j <= tau; ++j) {
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    const double norm = dnrm2(&nf, &b(1, j), &ONE);
    if (norm > 0) {
      const double inverse = 1 / norm;
      dscal(&nf, &inverse, &b(1, j), &ONE);
      fit.colnorm[j] = norm;
    }
  }
  if (stop_requested(ctx)) return keys::INTERRUPTED;
  fit.qraux.assign(tau, 0.0);
  int job = 0, info = 0;
  dqrdc(fit.B.data(), &nf, &nf, &tau, fit.qraux.data(), nullptr, nullptr, &job);
  job = 1000;
  dqrsl(fit.B.data(), &nf, &nf, &tau, fit.qraux.data(), &eta[1], nullptr, &eta[1], nullptr,
        nullptr, nullptr, &job, &info);
  std::vector<double> R(static_cast<size_t>(tau) * tau, 0.0);
  for (int i = 1; i <= tau; ++i) {
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    for (int j = i; j <= tau; ++j) R[(i - 1) + static_cast<size_t>(j - 1) * tau] = b(i, j);
  }
  fit.U.assign(static_cast<size_t>(tau) * tau, 0.0);
  fit.V.assign(static_cast<size_t>(tau) * tau, 0.0);
  fit.sigma.assign(tau + 1, 0.0);
  std::vector<double> e(tau + 1, 0.0), work(tau + 1, 0.0);
  job = 21;
  dsvdc(R.data(), &tau, &tau, &tau, fit.sigma.data(), e.data(), fit.U.data(), &tau, fit.V.data(),
        &tau, work.data(), &job, &info);
  if (info != 0) return keys::NOT_CONVERGING;
  fit.tol = fit.sigma[0] * 100 * MACHINE_EPS;
  if (fit.sigma[tau - 1] <= fit.tol) ++nsing_;
  auto U = [&](int i, int j) { return fit.U[(i - 1) + static_cast<size_t>(j - 1) * tau]; };
  auto V = [&](int i, int j) -> double& { return fit.V[(i - 1) + static_cast<size_t>(j - 1) * tau]; };
  for (int j = 1; j <= tau; ++j)
    for (int k = 1; k <= tau; ++k) V(j, k) /= fit.colnorm[j];
  std::vector<double> gamma(tau + 1, 0.0);
  for (int j = 1; j <= tau; ++j) {
    if (!(fit.sigma[j - 1] > fit.tol)) continue;
    double dot = 0;
    for (int i = 1; i <= tau; ++i) dot += U(i, j) * eta[i];
    gamma[j] = dot / fit.sigma[j - 1];
  }
  for (int j = 0; j <= d; ++j) {
    double sum = 0;
    for (int k = 1; k <= tau; ++k) sum += V(j + 1, k) * gamma[k];
    s[j] = sum;
  }
  return nullptr;
}

LoessStatus LoessFit::fit_vertices(XfnCallContext* ctx, const Observations& obs, const double* y,
                                   bool want_diagonal, std::vector<double>* diag) {
  LoessTree& t = tree_;
  const int d = d_, tau = tau_, nf = nf_;
  if (tau > nf - 1 || tau > MAX_COEFFICIENTS) return keys::NOT_CONVERGING;
  std::vector<double> vval2;
  if (want_diagonal) {
    diag->assign(n_, 0.0);
    vval2.assign(t.vval.size(), 0.0);
    for (int l = 1; l <= t.nv; ++l)
      if (stop_requested(ctx)) return keys::INTERRUPTED;
  }
  for (int i = 1; i <= n_; ++i) psi_[i] = i;
  LocalFit fit;
  std::vector<double> q(d), s(d + 1), phi(n_ + 1, 0.0), z(d);
  std::vector<int> leaves;
  for (int l = 1; l <= t.nv; ++l) {
    if (stop_requested(ctx)) return keys::INTERRUPTED;
    for (int k = 1; k <= d; ++k) q[k - 1] = t.V(l, k);
    if (LoessStatus e = local_fit_at(ctx, obs, y, q.data(), s.data(), fit)) return e;
    for (int j = 0; j <= d; ++j) t.vval[j + static_cast<size_t>(l - 1) * (d + 1)] = s[j];
    if (!want_diagonal) continue;
    std::fill(phi.begin(), phi.end(), 0.0);
    for (int i = 1; i <= nf; ++i) phi[psi_[i]] = i;
    if (LoessStatus e = kd_leaves_at(ctx, t, q.data(), leaves)) return e;
    std::vector<double> column(nf), gamma(tau + 1);
    for (int leaf : leaves) {
      if (stop_requested(ctx)) return keys::INTERRUPTED;
      for (int position = t.lo[leaf]; position <= t.hi[leaf]; ++position) {
        const int o = t.pi[position];
        const int i = static_cast<int>(phi[o]);
        if (i == 0) continue;
        if (psi_[i] != o) return keys::NOT_CONVERGING;
        std::fill(column.begin(), column.end(), 0.0);
        column[i - 1] = fit.w[i];
        int job = 1000, info = 0;
        dqrsl(fit.B.data(), &nf, &nf, &tau, fit.qraux.data(), column.data(), nullptr,
              column.data(), nullptr, nullptr, nullptr, &job, &info);
        for (int j = 1; j <= tau; ++j) {
          gamma[j] = 0;
          if (!(fit.sigma[j - 1] > fit.tol)) continue;
          double dot = 0;
          for (int r = 1; r <= tau; ++r) dot += fit.U[(r - 1) + static_cast<size_t>(j - 1) * tau] * column[r - 1];
          gamma[j] = dot / fit.sigma[j - 1];
        }
        for (int j = 1; j <= d + 1; ++j) {
          double sum = 0;
          for (int k = 1; k <= tau; ++k) sum += fit.V[(j - 1) + static_cast<size_t>(k - 1) * tau] * gamma[k];
          vval2[(j - 1) + static_cast<size_t>(l - 1) * (d + 1)] = sum;
        }
        for (int k = 1; k <= d; ++k) z[k - 1] = obs.X(o, k);
        double influence = 0;
        if (LoessStatus e = kd_interpolate(ctx, t, z.data(), vval2, &influence)) return e;
        (*diag)[o - 1] += influence;
        for (int j = 0; j <= d; ++j) vval2[j + static_cast<size_t>(l - 1) * (d + 1)] = 0;
      }
    }
  }
  return nullptr;
}

LoessStatus LoessFit::build_and_fit(XfnCallContext* ctx, const Observations& obs, const double* y,
                                    bool want_diagonal, std::vector<double>* diag) {
  if (obs.d > 8) return keys::NOT_CONVERGING;
  if (LoessStatus e = kd_bounding_box(ctx, obs, tree_)) return e;
  if (LoessStatus e = kd_build(ctx, obs, tree_)) return e;
  return fit_vertices(ctx, obs, y, want_diagonal, diag);
}

namespace {

// The degree-1 and degree-2 coefficient counts.
void degree_counts(int d, double dk[3]) {
  dk[1] = d + 1;
  dk[2] = (d + 2.0) * (d + 1.0) / 2;
}

// (c1, c2, c3) for delta1 and delta2 by degree (1, 2) and dimension (1..4).
constexpr double DELTA_COEFFICIENTS[2][2][4][3] = {
    {{{0.297162, 0.380266, 0.5886043}, {0.4263766, 0.3346498, 0.6271053},
      {0.5241198, 0.3484836, 0.6687687}, {0.6338795, 0.4076457, 0.7207693}},
     {{0.1611761, 0.3091323, 0.4401023}, {0.2939609, 0.3580278, 0.5555741},
      {0.397239, 0.4171278, 0.6293196}, {0.4675173, 0.469907, 0.6674802}}},
    {{{0.2848308, 0.2254512, 0.2914126}, {0.5393624, 0.251723, 0.389897},
      {0.7603231, 0.2969113, 0.474013}, {0.9664956, 0.3629838, 0.5348889}},
     {{0.207567, 0.2822574, 0.2369957}, {0.3911566, 0.2981154, 0.3623232},
      {0.5508869, 0.3501989, 0.4371032}, {0.7002667, 0.4291632, 0.493037}}},
};

}  // namespace

double approx_trace(int tau, int d, double f) {
  double dk[3];
  degree_counts(d, dk);
  const double g1 = static_cast<float>((0.13 - 0.08125 * d) * d + 1.05);
  double trl[3];
  for (int g = 1; g <= 2; ++g) trl[g] = dk[g] * (1 + std::max(0.0, (g1 - f) / f));
  const double alpha = (tau - dk[1]) / (dk[2] - dk[1]);
  return (1 - alpha) * trl[1] + alpha * trl[2];
}

LoessStatus approx_deltas(double trL, int n, int d, int tau, int nsing, double* delta1,
                          double* delta2) {
  if (d < 1 || d > 4) return keys::NOT_CONVERGING;
  double dk[3];
  degree_counts(d, dk);
  double d1[3], d2[3];
  for (int g = 1; g <= 2; ++g) {
    const double corx = std::sqrt(static_cast<double>(tau) / n);
    double z = (std::sqrt(tau / trL) - corx) / (1 - corx);
    if ((nsing == 0 && z > 1) || z < 0) return keys::NOT_CONVERGING;
    z = std::min(1.0, std::max(0.0, z));
    const double c4 = std::exp(delta_curve(z));
    const double* c = DELTA_COEFFICIENTS[0][g - 1][d - 1];
    d1[g] = n - trL * std::exp(c[0] * std::pow(z, c[1]) * std::pow(1 - z, c[2]) * c4);
    if (!(d1[g] > 0)) return keys::OUT_OF_MEMORY;
    c = DELTA_COEFFICIENTS[1][g - 1][d - 1];
    d2[g] = n - trL * std::exp(c[0] * std::pow(z, c[1]) * std::pow(1 - z, c[2]) * c4);
    if (!(d2[g] > 0)) return keys::OUT_OF_MEMORY;
  }
  const double alpha = (tau - dk[1]) / (dk[2] - dk[1]);
  *delta1 = (1 - alpha) * d1[1] + alpha * d1[2];
  *delta2 = (1 - alpha) * d2[1] + alpha * d2[2];
  return nullptr;
}

}  // namespace statistical
