// The integration of the Radau IIA integrator (RADAU5's step loop), as a routine that stops
// wherever the caller must evaluate F, fill the mass matrix or read a step.
#include <cmath>

#include "radau_integrator.h"
#include "radau_linear_algebra.h"

namespace odesolvers {

namespace {

constexpr double UROUND = 1e-16;
constexpr int NMAX = 100000;
constexpr int NIT = 7;
constexpr double SAFE = 0.9;
constexpr double THET = 0.001;
constexpr double QUOT1 = 1.0, QUOT2 = 1.2;
constexpr double FACL = 5.0, FACR = 1.0 / 8.0;

const double SQ6 = std::sqrt(6.0);
const double C1 = (4.0 - SQ6) / 10.0;
const double C2 = (4.0 + SQ6) / 10.0;
const double C1M1 = C1 - 1.0;
const double C2M1 = C2 - 1.0;
const double C1MC2 = C1 - C2;
const double DD1 = -(13.0 + 7.0 * SQ6) / 3.0;
const double DD2 = (-13.0 + 7.0 * SQ6) / 3.0;
const double DD3 = -1.0 / 3.0;
const double CBRT81 = std::pow(81.0, 1.0 / 3.0);
const double CBRT9 = std::pow(9.0, 1.0 / 3.0);
const double U1_RAW = (6.0 + CBRT81 - CBRT9) / 30.0;
const double ALPH_RAW = (12.0 - CBRT81 + CBRT9) / 60.0;
const double BETA_RAW = (CBRT81 + CBRT9) * std::sqrt(3.0) / 60.0;
const double CNO = ALPH_RAW * ALPH_RAW + BETA_RAW * BETA_RAW;
const double U1 = 1.0 / U1_RAW;
const double ALPH = ALPH_RAW / CNO;
const double BETA = BETA_RAW / CNO;

constexpr double T11 = 9.1232394870892942792e-02, T12 = -0.14125529502095420843,
                 T13 = -3.0029194105147424492e-02, T21 = 0.24171793270710701896,
                 T22 = 0.20412935229379993199, T23 = 0.38294211275726193779,
                 T31 = 0.96604818261509293619;
constexpr double TI11 = 4.3255798900631553510, TI12 = 0.33919925181580986954,
                 TI13 = 0.54177053993587487119, TI21 = -4.1787185915519047273,
                 TI22 = -0.32768282076106238708, TI23 = 0.47662355450055045196,
                 TI31 = -0.50287263494578687595, TI32 = 2.5719269498556054292,
                 TI33 = -0.59603920482822492497;

double sign_of(double magnitude, double s) { return s >= 0 ? std::fabs(magnitude) : -std::fabs(magnitude); }

}  // namespace

// The caller's answer to a request: F at (time, state) lands in target.
#define RADAU_REQUEST(kind, time, state, target) \
  do {                                            \
    status_ = NEEDS_F;                            \
    request_ = (kind);                            \
    eval_time_ = (time);                          \
    eval_state_ = (state);                        \
    f_target_ = (target);                         \
    ++nfcn_;                                      \
    co_yield NEEDS_F;                             \
    f_target_ = nullptr;                          \
  } while (0)

Resumable RadauIntegrator::run() {
  const int n = n_;
  if (n <= 0 || !(rtol_ > 0) || !(atol_ > 0) || !(rtol_ > 10 * UROUND)) {
    status_ = SETUP_FAILED;
    co_return FINISHED;
  }
  const size_t nn = static_cast<size_t>(n) * n;
  for (auto* v : {&y0_, &z1_, &z2_, &z3_, &f1_, &f2_, &f3_, &cont_, &scal_}) v->assign(n, 0.0);
  for (auto& d : dense_) d.assign(n, 0.0);
  fjac_.assign(nn, 0.0);
  e1_.assign(nn, 0.0);
  e2_.assign(nn, cplx(0.0, 0.0));
  ip1_.assign(n, 0);
  ip2_.assign(n, 0);
  if (!identity_mass_)
    fmas_.assign(mlmas_ < 0 ? nn : static_cast<size_t>(mlmas_ + mumas_ + 1) * n, 0.0);
  if (nind1_ + nind2_ + nind3_ == 0) nind1_ = n;

  // The embedded error estimate is held to the tolerances asked. Loosening them to
  // 0.1 rtol^(2/3) suits a smooth problem, whose error falls with the method's order, but a stiff
  // one loses that order: y' = -1000 (y - cos t) at 1e-8 ended 7e-7 off.
  const double rtol = rtol_;
  const double atol = atol_;
  const double fnewt = std::fmax(10 * UROUND / rtol, std::fmin(0.03, std::sqrt(rtol)));

  double t = t0_;
  const double tend = tend_;
  const double posneg = sign_of(1.0, tend - t);
  const double hmaxn = std::fabs(tend - t);
  double h = h_;
  if (std::fabs(h) <= 10 * UROUND) h = 1e-6;
  h = sign_of(std::fmin(std::fabs(h), hmaxn), posneg);
  hold_ = h;
  bool reject = false, first = true, last = false;
  if ((t + h * 1.0001 - tend) * posneg >= 0) {
    h = tend - t;
    last = true;
  }
  double hopt = h;
  double faccon = 1.0;
  const double cfac = SAFE * (1 + 2 * NIT);
  nsing_ = 0;
  t_ = t_old_ = t;

  if (!identity_mass_) {
    status_ = NEEDS_MASS;
    co_yield NEEDS_MASS;
  }
  // The initial point, as an accepted step of length 0.
  status_ = STEP_ACCEPTED;
  co_yield STEP_ACCEPTED;

  for (int i = 0; i < n; ++i) scal_[i] = atol + rtol * std::fabs(y_[i]);
  double hhfac = h;
  RADAU_REQUEST(INITIAL, t, y_.data(), y0_.data());

  auto scaled_norm = [&](const std::vector<double>& v) {
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += (v[i] / scal_[i]) * (v[i] / scal_[i]);
    return std::fmax(std::sqrt(sum / n), 1e-10);
  };
  // out = M v.
  auto mass_times = [&](const std::vector<double>& v, std::vector<double>& out) {
    for (int i = 0; i < n; ++i) {
      if (identity_mass_) {
        out[i] = v[i];
        continue;
      }
      double sum = 0;
      for (int j = 0; j < n; ++j)
        if (in_band(i, j)) sum += mass(i, j) * v[j];
      out[i] = sum;
    }
  };

  enum class Next { jacobian, decomposition, step };
  Next next = Next::jacobian;
  bool caljac = false;
  double theta = 0, thq = 0, thqold = 0, dynold = 0;
  std::vector<cplx> zc(n);
  double fac1 = 0, alphn = 0, betan = 0;

  for (;;) {
    bool failure = false;    // the step failed (singular matrix, divergence, too many iterations)
    bool singular = false;
    if (next == Next::jacobian) {
      // The Jacobian by forward differences, column by column.
      for (int j = 0; j < n; ++j) {
        const double ysafe = y_[j];
        const double delt = std::sqrt(UROUND * std::fmax(1e-5, std::fabs(ysafe)));
        y_[j] = ysafe + delt;
        RADAU_REQUEST(JACOBIAN, t, y_.data(), cont_.data());
        for (int i = 0; i < n; ++i) fjac_[i + static_cast<size_t>(j) * n] = (cont_[i] - y0_[i]) / delt;
        y_[j] = ysafe;
      }
      caljac = true;
      next = Next::decomposition;
    }
    if (next == Next::decomposition) {
      fac1 = U1 / h;
      alphn = ALPH / h;
      betan = BETA / h;
      ++ndec_;
      if (!decompose(fac1, alphn, betan)) {
        failure = singular = true;
      } else {
        next = Next::step;
      }
    }
    if (!failure) {
      ++nstep_;
      if (nstep_ > NMAX) co_return GAVE_UP;
      if (0.1 * std::fabs(h) <= std::fabs(t) * UROUND) co_return GAVE_UP;
      for (int i = nind1_; i < nind1_ + nind2_ && i < n; ++i) scal_[i] /= hhfac;
      for (int i = nind1_ + nind2_; i < n; ++i) scal_[i] /= hhfac * hhfac;
      const double xph = t + h;
      // Starting values of the Newton iteration.
      if (first) {
        for (int i = 0; i < n; ++i) z1_[i] = z2_[i] = z3_[i] = f1_[i] = f2_[i] = f3_[i] = 0;
      } else {
        const double c3q = h / hold_;
        const double c1q = C1 * c3q;
        const double c2q = C2 * c3q;
        for (int i = 0; i < n; ++i) {
          const double ak1 = dense_[1][i], ak2 = dense_[2][i], ak3 = dense_[3][i];
          const double z1i = c1q * (ak1 + (c1q - C2M1) * (ak2 + (c1q - C1M1) * ak3));
          const double z2i = c2q * (ak1 + (c2q - C2M1) * (ak2 + (c2q - C1M1) * ak3));
          const double z3i = c3q * (ak1 + (c3q - C2M1) * (ak2 + (c3q - C1M1) * ak3));
          z1_[i] = z1i;
          z2_[i] = z2i;
          z3_[i] = z3i;
          f1_[i] = TI11 * z1i + TI12 * z2i + TI13 * z3i;
          f2_[i] = TI21 * z1i + TI22 * z2i + TI23 * z3i;
          f3_[i] = TI31 * z1i + TI32 * z2i + TI33 * z3i;
        }
      }
      // The simplified Newton iteration.
      int newt = 0;
      faccon = std::pow(std::fmax(faccon, UROUND), 0.8);
      theta = std::fabs(THET);
      double dyno = 0;
      bool converged = false, cut = false;
      for (;;) {
        if (newt >= NIT) {
          failure = true;
          break;
        }
        for (int i = 0; i < n; ++i) cont_[i] = y_[i] + z1_[i];
        RADAU_REQUEST(STAGE1, t + C1 * h, cont_.data(), z1_.data());
        for (int i = 0; i < n; ++i) cont_[i] = y_[i] + z2_[i];
        RADAU_REQUEST(STAGE2, t + C2 * h, cont_.data(), z2_.data());
        for (int i = 0; i < n; ++i) cont_[i] = y_[i] + z3_[i];
        RADAU_REQUEST(STAGE3, xph, cont_.data(), z3_.data());
        for (int i = 0; i < n; ++i) {
          const double a1 = z1_[i], a2 = z2_[i], a3 = z3_[i];
          z1_[i] = TI11 * a1 + TI12 * a2 + TI13 * a3;
          z2_[i] = TI21 * a1 + TI22 * a2 + TI23 * a3;
          z3_[i] = TI31 * a1 + TI32 * a2 + TI33 * a3;
        }
        // The transformed right-hand sides, then the real and the complex system.
        if (identity_mass_) {
          for (int i = 0; i < n; ++i) {
            const double s2 = -f2_[i], s3 = -f3_[i];
            z1_[i] -= f1_[i] * fac1;
            z2_[i] += s2 * alphn - s3 * betan;
            z3_[i] += s3 * alphn + s2 * betan;
          }
        } else {
          for (int i = 0; i < n; ++i) {
            double s1 = 0, s2 = 0, s3 = 0;
            for (int j = 0; j < n; ++j) {
              if (!in_band(i, j)) continue;
              const double bb = mass(i, j);
              s1 -= bb * f1_[j];
              s2 -= bb * f2_[j];
              s3 -= bb * f3_[j];
            }
            z1_[i] += s1 * fac1;
            z2_[i] += s2 * alphn - s3 * betan;
            z3_[i] += s3 * alphn + s2 * betan;
          }
        }
        radau_la::solve(n, e1_.data(), ip1_.data(), z1_.data());
        for (int i = 0; i < n; ++i) zc[i] = cplx(z2_[i], z3_[i]);
        radau_la::solve(n, e2_.data(), ip2_.data(), zc.data());
        for (int i = 0; i < n; ++i) {
          z2_[i] = zc[i].real();
          z3_[i] = zc[i].imag();
        }
        ++newt;
        double sum = 0;
        for (int i = 0; i < n; ++i) {
          const double d = scal_[i];
          sum += (z1_[i] / d) * (z1_[i] / d) + (z2_[i] / d) * (z2_[i] / d) +
                 (z3_[i] / d) * (z3_[i] / d);
        }
        dyno = std::sqrt(sum / (3.0 * n));
        // Bad convergence or too many iterations expected.
        if (newt > 1 && newt < NIT) {
          thq = dyno / dynold;
          theta = newt == 2 ? thq : std::sqrt(thq * thqold);
          thqold = thq;
          if (theta < 0.99) {
            faccon = theta / (1.0 - theta);
            const double dyth = faccon * dyno * std::pow(theta, NIT - 1 - newt) / fnewt;
            if (dyth >= 1.0) {
              const double qnewt = std::fmax(1e-4, std::fmin(20.0, dyth));
              hhfac = 0.8 * std::pow(qnewt, -1.0 / (4.0 + NIT - 1 - newt));
              h *= hhfac;
              reject = true;
              last = false;
              cut = true;
              break;
            }
          } else {
            failure = true;
            break;
          }
        }
        dynold = std::fmax(dyno, UROUND);
        for (int i = 0; i < n; ++i) {
          f1_[i] += z1_[i];
          f2_[i] += z2_[i];
          f3_[i] += z3_[i];
          z1_[i] = T11 * f1_[i] + T12 * f2_[i] + T13 * f3_[i];
          z2_[i] = T21 * f1_[i] + T22 * f2_[i] + T23 * f3_[i];
          z3_[i] = T31 * f1_[i] + f2_[i];
        }
        if (faccon * dyno <= fnewt) {
          converged = true;
          break;
        }
      }
      if (cut) {
        next = caljac ? Next::decomposition : Next::jacobian;
        continue;
      }
      if (converged) {
        // The error estimate.
        const double hee1 = DD1 / h, hee2 = DD2 / h, hee3 = DD3 / h;
        for (int i = 0; i < n; ++i) f1_[i] = hee1 * z1_[i] + hee2 * z2_[i] + hee3 * z3_[i];
        mass_times(f1_, f2_);
        for (int i = 0; i < n; ++i) cont_[i] = f2_[i] + y0_[i];
        radau_la::solve(n, e1_.data(), ip1_.data(), cont_.data());
        double err = scaled_norm(cont_);
        if (err >= 1.0 && (first || reject)) {
          // A refined estimate after a rejection or on the first step.
          for (int i = 0; i < n; ++i) cont_[i] = y_[i] + cont_[i];
          RADAU_REQUEST(ESTIMATE, t, cont_.data(), f1_.data());
          for (int i = 0; i < n; ++i) cont_[i] = f1_[i] + f2_[i];
          radau_la::solve(n, e1_.data(), ip1_.data(), cont_.data());
          err = scaled_norm(cont_);
        }
        // The new step size.
        const double fac = std::fmin(SAFE, cfac / (newt + 2 * NIT));
        const double q = std::fmax(FACR, std::fmin(FACL, std::pow(err, 0.25) / fac));
        double hnew = h / q;
        if (err < 1.0) {
          // Accepted.
          first = false;
          ++naccpt_;
          t_old_ = t;
          hold_ = h;
          t = xph;
          t_ = t;
          for (int i = 0; i < n; ++i) {
            y_[i] += z3_[i];
            const double z2i = z2_[i], z1i = z1_[i];
            dense_[1][i] = (z2i - z3_[i]) / C2M1;
            const double ak = (z1i - z2i) / C1MC2;
            double acont3 = z1i / C1;
            acont3 = (ak - acont3) / C2;
            dense_[2][i] = (ak - dense_[1][i]) / C1M1;
            dense_[3][i] = dense_[2][i] - acont3;
            dense_[0][i] = y_[i];
            scal_[i] = atol + rtol * std::fabs(y_[i]);
          }
          status_ = STEP_ACCEPTED;
          co_yield STEP_ACCEPTED;
          caljac = false;
          if (last) {
            h_ = hopt;
            status_ = END_REACHED;
            co_return STOPPED;
          }
          RADAU_REQUEST(NEXT, t, y_.data(), y0_.data());
          hnew = posneg * std::fmin(std::fabs(hnew), hmaxn);
          hopt = std::fmin(h, hnew);
          if (reject) hnew = posneg * std::fmin(std::fabs(hnew), std::fabs(h));
          reject = false;
          if ((t + hnew / QUOT1 - tend) * posneg >= 0) {
            h = tend - t;
            last = true;
          } else {
            const double qt = hnew / h;
            hhfac = h;
            if (theta <= THET && qt >= QUOT1 && qt <= QUOT2) {
              next = Next::step;
              continue;
            }
            h = hnew;
          }
          hhfac = h;
          next = theta <= THET ? Next::decomposition : Next::jacobian;
          continue;
        }
        // Rejected.
        reject = true;
        last = false;
        if (first) {
          h *= 0.1;
          hhfac = 0.1;
        } else {
          hhfac = hnew / h;
          h = hnew;
        }
        if (naccpt_ >= 1) ++nrejct_;
        next = caljac ? Next::decomposition : Next::jacobian;
        continue;
      }
    }
    // A failed step: a singular matrix (the fifth ends the integration), a diverging or too
    // long Newton iteration.
    if (singular && ++nsing_ >= 5) co_return SINGULAR;
    h *= 0.5;
    hhfac = 0.5;
    reject = true;
    last = false;
    next = caljac ? Next::decomposition : Next::jacobian;
  }
}

#undef RADAU_REQUEST

}  // namespace odesolvers
