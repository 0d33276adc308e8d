// Non-negative least squares by the active-set method of Lawson and Hanson, with Householder
// (H12) and Givens (G1, G2) transformations. Arrays are indexed from 1 as in the method.
#include <cmath>
#include <new>
#include <vector>

#include "numlib/linear.h"
#include "typed.h"

namespace numlib {
namespace {

constexpr double FACTOR = 0.01;

// Constructs the transformation that zeroes u(l1..m) against pivot p; keeps `up`.
void h12_construct(int64_t p, int64_t l1, int64_t m, double* u, double& up) {
  if (!(1 <= p && p < l1 && l1 <= m)) return;
  double cl = std::fabs(u[p]);
  for (int64_t i = l1; i <= m; ++i) cl = std::max(cl, std::fabs(u[i]));
  if (!(cl > 0)) return;
  double sm = (u[p] / cl) * (u[p] / cl);
  for (int64_t i = l1; i <= m; ++i) sm += (u[i] / cl) * (u[i] / cl);
  cl *= std::sqrt(sm);
  if (u[p] > 0) cl = -cl;
  up = u[p] - cl;
  u[p] = cl;
}

// Applies the transformation held in u and up to the vector c.
void h12_apply(int64_t p, int64_t l1, int64_t m, const double* u, double up, double* c) {
  if (!(1 <= p && p < l1 && l1 <= m)) return;
  if (std::fabs(u[p]) == 0) return;
  const double b = up * u[p];
  if (b >= 0) return;
  double sm = c[p] * up;
  for (int64_t i = l1; i <= m; ++i) sm += c[i] * u[i];
  if (sm == 0) return;
  sm /= b;
  c[p] += sm * up;
  for (int64_t i = l1; i <= m; ++i) c[i] += sm * u[i];
}

void g1(double a, double b, double& c, double& s, double& length) {
  auto sign = [](double v) { return v < 0 ? -1.0 : 1.0; };
  if (std::fabs(a) > std::fabs(b)) {
    const double r = b / a, y = std::sqrt(1 + r * r);
    c = sign(a) / y;
    s = c * r;
    length = std::fabs(a) * y;
  } else if (b != 0) {
    const double r = a / b, y = std::sqrt(1 + r * r);
    s = sign(b) / y;
    c = s * r;
    length = std::fabs(b) * y;
  } else {
    c = 0;
    s = 1;
    length = 0;
  }
}

void g2(double c, double s, double& x, double& y) {
  const double xr = c * x + s * y;
  y = c * y - s * x;
  x = xr;
}

class Nnls {
 public:
  Nnls(const _dbl_mat* a, const _dbl_mat* b, _dbl_mat* x, mutil_interrupt_context* ctx)
      : m_(a->nrow), n_(a->ncol), a_(static_cast<size_t>((m_ + 1) * (n_ + 1))),
        b_(static_cast<size_t>(m_ + 1)), zz_(static_cast<size_t>(m_ + 1)),
        w_(static_cast<size_t>(n_ + 1)), index_(static_cast<size_t>(n_ + 1)),
        col_(static_cast<size_t>(m_ + 1)), other_(static_cast<size_t>(m_ + 1)), x_(x->data - 1),
        work_(ctx) {
    for (int64_t i = 1; i <= m_; ++i) {
      b_[i] = b->data[i - 1];
      for (int64_t j = 1; j <= n_; ++j) at(i, j) = a->data[(i - 1) * n_ + (j - 1)];
    }
  }

  _mutil_errcode solve() {
    for (int64_t j = 1; j <= n_; ++j) {
      x_[j] = 0;
      index_[j] = j;
    }
    int64_t iz1 = 1, nsetp = 0, npp1 = 1, iter = 0;
    const int64_t itmax = 3 * n_;
    while (iz1 <= n_ && nsetp < m_) {
      for (int64_t iz = iz1; iz <= n_; ++iz) {
        const int64_t j = index_[iz];
        double s = 0;
        for (int64_t l = npp1; l <= m_; ++l) s += at(l, j) * b_[l];
        w_[j] = s;
      }
      int64_t izmax = 0, j = 0;
      double up = 0;
      for (;;) {
        double wmax = 0;
        izmax = 0;
        for (int64_t iz = iz1; iz <= n_; ++iz)
          if (w_[index_[iz]] > wmax) {
            wmax = w_[index_[iz]];
            izmax = iz;
          }
        if (!(wmax > 0)) return MUTIL_ERR_OK;
        j = index_[izmax];
        const double asave = at(npp1, j);
        gather(j, col_);
        h12_construct(npp1, npp1 + 1, m_, col_.data(), up);
        scatter(j, col_);
        double unorm = 0;
        for (int64_t l = 1; l <= nsetp; ++l) unorm += at(l, j) * at(l, j);
        unorm = std::sqrt(unorm);
        if ((unorm + std::fabs(at(npp1, j)) * FACTOR) - unorm > 0) {
          zz_ = b_;
          h12_apply(npp1, npp1 + 1, m_, col_.data(), up, zz_.data());
          if (zz_[npp1] / at(npp1, j) > 0) break;
        }
        at(npp1, j) = asave;
        w_[j] = 0;
      }
      b_ = zz_;
      index_[izmax] = index_[iz1];
      index_[iz1] = j;
      ++iz1;
      nsetp = npp1;
      ++npp1;
      for (int64_t jz = iz1; jz <= n_; ++jz) {
        const int64_t jj = index_[jz];
        gather(jj, other_);
        h12_apply(nsetp, npp1, m_, col_.data(), up, other_.data());
        scatter(jj, other_);
      }
      if (nsetp != m_)
        for (int64_t l = npp1; l <= m_; ++l) at(l, j) = 0;
      w_[j] = 0;
      triangular(nsetp);
      for (;;) {
        ++iter;
        if (work_.add(10.0 * double(m_) * double(n_))) return MUTIL_ERR_INTERRUPT;
        if (iter > itmax) return MUTIL_ERR_NOT_CONVERGING;
        double alpha = 2;
        int64_t jj = 0;
        for (int64_t ip = 1; ip <= nsetp; ++ip) {
          const int64_t l = index_[ip];
          if (zz_[ip] <= 0) {
            const double t = -x_[l] / (zz_[ip] - x_[l]);
            if (t < alpha) {
              alpha = t;
              jj = ip;
            }
          }
        }
        if (alpha == 2) break;
        for (int64_t ip = 1; ip <= nsetp; ++ip) {
          const int64_t l = index_[ip];
          x_[l] += alpha * (zz_[ip] - x_[l]);
        }
        for (;;) {
          const int64_t i = index_[jj];
          x_[i] = 0;
          for (int64_t p = jj + 1; p <= nsetp; ++p) {
            const int64_t ii = index_[p];
            index_[p - 1] = ii;
            double c = 0, s = 0;
            g1(at(p - 1, ii), at(p, ii), c, s, at(p - 1, ii));
            at(p, ii) = 0;
            for (int64_t l = 1; l <= n_; ++l)
              if (l != ii) g2(c, s, at(p - 1, l), at(p, l));
            g2(c, s, b_[p - 1], b_[p]);
          }
          npp1 = nsetp;
          --nsetp;
          --iz1;
          index_[iz1] = i;
          jj = 0;
          for (int64_t ip = 1; ip <= nsetp; ++ip)
            if (x_[index_[ip]] <= 0) {
              jj = ip;
              break;
            }
          if (jj == 0) break;
        }
        zz_ = b_;
        triangular(nsetp);
      }
      for (int64_t ip = 1; ip <= nsetp; ++ip) x_[index_[ip]] = zz_[ip];
    }
    return MUTIL_ERR_OK;
  }

 private:
  double& at(int64_t i, int64_t j) { return a_[static_cast<size_t>(i * (n_ + 1) + j)]; }
  void gather(int64_t j, std::vector<double>& c) {
    for (int64_t i = 1; i <= m_; ++i) c[i] = at(i, j);
  }
  void scatter(int64_t j, const std::vector<double>& c) {
    for (int64_t i = 1; i <= m_; ++i) at(i, j) = c[i];
  }
  void triangular(int64_t nsetp) {
    int64_t jj = 0;
    for (int64_t L = 1; L <= nsetp; ++L) {
      const int64_t ip = nsetp + 1 - L;
      if (L != 1)
        for (int64_t ii = 1; ii <= ip; ++ii) zz_[ii] -= at(ii, jj) * zz_[ip + 1];
      jj = index_[ip];
      zz_[ip] /= at(ip, jj);
    }
  }

  int64_t m_, n_;
  std::vector<double> a_, b_, zz_, w_;
  std::vector<int64_t> index_;
  std::vector<double> col_, other_;
  double* x_;
  Work work_;
};

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode matdbl_non_negative_least_squares(const _dbl_mat* a, const _dbl_mat* b,
                                                 mutil_interrupt_context* ctx, _dbl_mat* x) {
  if (const _mutil_errcode e = validate_all(a, b, x)) return e;
  if (a->nrow != b->nelem || a->ncol != x->nelem) return MUTIL_ERR_ILLEGAL_SIZE;
  return memory_guarded([&] {
    Nnls solver(a, b, x, ctx);
    return solver.solve();
  });
}

}  // extern "C"
