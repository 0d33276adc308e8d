// Active contours: the edge energy of an image and the semi-implicit minimisation of a snake's
// internal and image energies.
#include <cmath>
#include <new>
#include <vector>

#include "img_bilinear.h"
#include "img_support.h"
#include "numlib/image_contours.h"
#include "numlib/image_filters.h"
#include "numlib/image_geometry.h"
#include "numlib/matrix.h"
#include "typed.h"

namespace numlib {
namespace {

constexpr snake_params DEFAULTS{1, 1.0, 1.0, 1.0, 0.5, 50, 0.05, 0.05};
// Consecutive step halvings before the run counts as not settling.
constexpr int MAX_HALVINGS = 60;

struct Point {
  double x, y;
};

struct Terms {
  double continuity = 0, curvature = 0, image = 0;
};

_mutil_errcode edge_energy(const _univ_mat* image, double sigma, mutil_interrupt_context* ctx,
                           _univ_mat* energy) {
  if (const _mutil_errcode e = matuniv_validate(image)) return e;
  if (const _mutil_errcode e = matuniv_validate(energy)) return e;
  if (energy->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  if (!same_shape(image, energy)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (!(sigma > 0)) return MUTIL_ERR_ILLEGAL_VALUE;
  if (double(std::min(image->nrow, image->ncol)) < 4 * std::ceil(sigma))
    return MUTIL_ERR_ILLEGAL_VALUE;
  Scratch gy, gx;
  if (const _mutil_errcode e = gy.like(image, MUTIL_DOUBLE)) return e;
  if (const _mutil_errcode e = gx.like(image, MUTIL_DOUBLE)) return e;
  if (const _mutil_errcode e =
          imguniv_filter_derivative_of_gaussian(image, sigma, ctx, &gy.m, &gx.m))
    return e;
  const double* a = static_cast<const double*>(gy.m.data);
  const double* b = static_cast<const double*>(gx.m.data);
  double* out = static_cast<double*>(energy->data);
  for (int32_t k = 0; k < energy->nelem; ++k) out[k] = 1 / (1 + std::hypot(b[k], a[k]));
  Work work(ctx);
  return work.add(8.0 * energy->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

class Snake {
 public:
  Snake(const _dbl_mat* energy, const _dbl_mat* grad_row, const _dbl_mat* grad_col,
        const snake_params& p, mutil_interrupt_context* ctx, _dbl_mat* contour)
      : energy_(energy), grad_row_(grad_row), grad_col_(grad_col), p_(p), work_(ctx),
        contour_(contour), n_(contour->nrow), closed_(p.boundary == 1) {
    const size_t n = static_cast<size_t>(n_);
    d_.resize(n), e_.resize(n), f_.resize(n), bx_.resize(n), by_.resize(n), cand_.resize(n);
  }

  Point point(int32_t i) const { return {contour_->data[2 * i], contour_->data[2 * i + 1]}; }

  _mutil_errcode terms(const std::vector<Point>& p, Terms& t) {
    t = Terms{};
    const int32_t n = n_;
    for (int32_t i = 0; i < n; ++i) {
      const Point prev = i > 0 ? p[size_t(i - 1)] : (closed_ ? p[size_t(n - 1)] : p[0]);
      const Point next = i + 1 < n ? p[size_t(i + 1)] : (closed_ ? p[0] : p[size_t(i)]);
      const Point c = p[size_t(i)];
      t.continuity += 0.5 * std::hypot(c.x - prev.x, c.y - prev.y);
      t.curvature += 0.5 * std::hypot(prev.x - 2 * c.x + next.x, prev.y - 2 * c.y + next.y);
      t.image += sample(energy_, c.y, c.x);
    }
    return work_.add(48.0 * n) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
  }

  // Weights n / (2 term); a term of 0 (all points coincide) has no finite weight.
  _mutil_errcode auto_weights(const Terms& t) {
    const double n = n_;
    const double a = n / (2 * t.continuity), b = n / (2 * t.curvature), g = n / (2 * t.image);
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(g))
      return MUTIL_ERR_ILLEGAL_VALUE;
    p_.alpha = a, p_.beta = b, p_.gamma = g;
    return MUTIL_ERR_OK;
  }

  _mutil_errcode build_and_factor() {
    const int32_t n = n_;
    const double a = p_.alpha, b = p_.beta, s = p_.step;
    for (int32_t i = 0; i < n; ++i) {
      d_[size_t(i)] = 1 / s + 2 * a + 6 * b;
      e_[size_t(i)] = -a - 4 * b;
      f_[size_t(i)] = b;
    }
    if (!closed_) {
      d_[0] = d_[size_t(n - 1)] = a + 2 * b + 1 / s;
      e_[0] = e_[size_t(n - 2)] = -a - 3 * b;
    }
    if (work_.add(6.0 * n)) return MUTIL_ERR_INTERRUPT;
    auto div = [](double& v, double by) {
      if (by != 0) v /= by;
    };
    div(e_[0], d_[0]);
    d_[1] -= e_[0] * e_[0] * d_[0];
    for (int32_t i = 0; i + 2 < n; ++i) {
      const size_t k = size_t(i);
      div(f_[k], d_[k]);
      e_[k + 1] = e_[k + 1] - f_[k] * e_[k] * d_[k];
      div(e_[k + 1], d_[k + 1]);
      d_[k + 2] -= f_[k] * f_[k] * d_[k] + e_[k + 1] * e_[k + 1] * d_[k + 1];
    }
    return work_.add(64.0 * n) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
  }

  _mutil_errcode solve(std::vector<double>& z) {
    const size_t n = size_t(n_);
    for (size_t i = 1; i < n; ++i) {
      z[i] -= e_[i - 1] * z[i - 1];
      if (i >= 2) z[i] -= f_[i - 2] * z[i - 2];
    }
    for (size_t i = 0; i < n; ++i)
      if (d_[i] != 0) z[i] /= d_[i];
    for (size_t i = n - 1; i-- > 0;) {
      z[i] -= e_[i] * z[i + 1];
      if (i + 2 < n) z[i] -= f_[i] * z[i + 2];
    }
    return work_.add(45.0 * double(n)) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
  }

  // One semi-implicit step into cand_.
  _mutil_errcode step() {
    const int32_t n = n_;
    for (int32_t i = 0; i < n; ++i) {
      const Point c = point(i);
      const double fx = p_.gamma * sample(grad_col_, c.y, c.x);
      const double fy = p_.gamma * sample(grad_row_, c.y, c.x);
      bx_[size_t(i)] = c.x / p_.step - fx;
      by_[size_t(i)] = c.y / p_.step - fy;
    }
    if (work_.add(45.0 * n)) return MUTIL_ERR_INTERRUPT;
    if (closed_) {
      const double b = p_.beta, e = -p_.alpha - 4 * p_.beta;
      auto sub = [&](int32_t i, double w, int32_t j) {
        bx_[size_t(i)] -= w * point(j).x;
        by_[size_t(i)] -= w * point(j).y;
      };
      sub(0, b, n - 2), sub(0, e, n - 1), sub(1, b, n - 1);
      sub(n - 1, b, 1), sub(n - 1, e, 0), sub(n - 2, b, 0);
    }
    if (const _mutil_errcode err = solve(bx_)) return err;
    if (const _mutil_errcode err = solve(by_)) return err;
    for (int32_t i = 0; i < n; ++i) cand_[size_t(i)] = {bx_[size_t(i)], by_[size_t(i)]};
    return MUTIL_ERR_OK;
  }

  _mutil_errcode run(bool automatic, snake_params* out) {
    const int32_t n = n_;
    std::vector<Point> current(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) current[size_t(i)] = point(i);
    Terms t;
    if (const _mutil_errcode e = terms(current, t)) return e;
    if (automatic)
      if (const _mutil_errcode e = auto_weights(t)) return e;
    if (const _mutil_errcode e = build_and_factor()) return e;
    int32_t m = 1;
    double fraction = 1.0;
    int halvings = 0;
    _mutil_errcode result = MUTIL_ERR_OK;
    if (p_.stop_fraction < 1) {
      while (m <= p_.max_iterations) {
        if ((result = step())) break;
        double sum = 0;
        int32_t moving = 0;
        bool finite = true;
        for (int32_t i = 0; i < n; ++i) {
          const Point c = point(i), d = cand_[size_t(i)];
          finite = finite && std::isfinite(d.x) && std::isfinite(d.y);
          const double disp = std::hypot(d.x - c.x, d.y - c.y);
          sum += disp;
          if (disp > p_.move_tolerance) ++moving;
        }
        if (!finite) {
          result = MUTIL_ERR_NOT_CONVERGING;
          break;
        }
        const double cand_fraction = double(moving) / n;
        if ((result = work_.add(16.0 * n) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK)) break;
        if ((result = terms(cand_, t))) break;
        if (sum / n > 1.0) {
          if (++halvings > MAX_HALVINGS) {
            result = MUTIL_ERR_NOT_CONVERGING;
            break;
          }
          p_.step /= 2;
          if ((result = build_and_factor())) break;
          continue;
        }
        halvings = 0;
        fraction = cand_fraction;
        for (int32_t i = 0; i < n; ++i) {
          contour_->data[2 * i] = cand_[size_t(i)].x;
          contour_->data[2 * i + 1] = cand_[size_t(i)].y;
        }
        if (automatic && m % 5 == 0) {
          if ((result = auto_weights(t))) break;
          if ((result = build_and_factor())) break;
        }
        ++m;
        if (fraction <= p_.stop_fraction) break;
      }
    }
    out->alpha = p_.alpha, out->beta = p_.beta, out->gamma = p_.gamma, out->step = p_.step;
    out->max_iterations = m - 1;
    if (result) return result;
    return fraction > p_.stop_fraction ? MUTIL_ERR_NOT_CONVERGING : MUTIL_ERR_OK;
  }

 private:
  static double sample(const _dbl_mat* image, double row, double col) {
    return bilinear(image->nrow, image->ncol, row, col,
                    [&](int64_t r, int64_t c) { return image->data[r * image->ncol + c]; });
  }

  const _dbl_mat* energy_;
  const _dbl_mat* grad_row_;
  const _dbl_mat* grad_col_;
  snake_params p_;
  Work work_;
  _dbl_mat* contour_;
  int32_t n_;
  bool closed_;
  std::vector<double> d_, e_, f_, bx_, by_;
  std::vector<Point> cand_;
};

_mutil_errcode minimize(const _univ_mat* energy, const _univ_mat* grad_row,
                        const _univ_mat* grad_col, const _univ_mat* initial, bool automatic,
                        const snake_params* params, mutil_interrupt_context* ctx,
                        snake_params* params_out, _univ_mat* contour) {
  for (const _univ_mat* m : std::initializer_list<const _univ_mat*>{energy, grad_row, grad_col,
                                                                    initial, contour})
    if (const _mutil_errcode e = matuniv_validate(m)) return e;
  if (!params_out) return MUTIL_ERR_NULL_POINTER;
  const snake_params p = params ? *params : DEFAULTS;
  if (!automatic && !(p.alpha >= 0 && p.beta >= 0 && p.gamma >= 0))
    return MUTIL_ERR_ILLEGAL_VALUE;
  if (!(p.step > 0) || p.max_iterations <= 0 || !(p.move_tolerance >= 0) ||
      !(p.stop_fraction >= 0) || (p.boundary != 1 && p.boundary != 3))
    return MUTIL_ERR_ILLEGAL_VALUE;
  for (const _univ_mat* m : std::initializer_list<const _univ_mat*>{energy, grad_row, grad_col,
                                                                    initial, contour})
    if (m->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  if (!same_shape(energy, grad_row) || !same_shape(energy, grad_col))
    return MUTIL_ERR_ILLEGAL_SIZE;
  if (initial->ncol != 2 || initial->nrow < 3 || contour->ncol != 2 || contour->nrow < 3)
    return MUTIL_ERR_ILLEGAL_SIZE;
  if (const _mutil_errcode e =
          pgndbl_resample_linear(view<double>(initial), p.boundary == 1, ctx,
                                 view<double>(contour)))
    return e;
  Snake snake(view<double>(energy), view<double>(grad_row), view<double>(grad_col), p, ctx,
              view<double>(contour));
  return snake.run(automatic, params_out);
}

_mutil_errcode snake(const _univ_mat* image, const _univ_mat* initial, double sigma,
                     bool automatic, const snake_params* params, mutil_interrupt_context* ctx,
                     snake_params* params_out, _univ_mat* contour) {
  if (!image || !initial || !contour || !params_out) return MUTIL_ERR_NULL_POINTER;
  if (const _mutil_errcode e = matuniv_validate(image)) return e;
  Scratch energy, grad_row, grad_col;
  if (const _mutil_errcode e = energy.like(image, MUTIL_DOUBLE)) return e;
  if (const _mutil_errcode e = grad_row.like(image, MUTIL_DOUBLE)) return e;
  if (const _mutil_errcode e = grad_col.like(image, MUTIL_DOUBLE)) return e;
  if (const _mutil_errcode e = edge_energy(image, sigma, ctx, &energy.m)) return e;
  if (const _mutil_errcode e = imguniv_gradient_sobel(&energy.m, ctx, &grad_row.m, &grad_col.m))
    return e;
  return minimize(&energy.m, &grad_row.m, &grad_col.m, initial, automatic, params, ctx,
                  params_out, contour);
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

NUMLIB_ENTRY_WITH(imguniv, snake_edge_energy, _univ_mat, double, edge_energy)

_mutil_errcode imguniv_snake_minimize(const _univ_mat* energy, const _univ_mat* grad_row,
                                      const _univ_mat* grad_col, const _univ_mat* initial,
                                      bool auto_weights, const snake_params* params,
                                      mutil_interrupt_context* ctx, snake_params* params_out,
                                      _univ_mat* contour) {
  return memory_guarded([&] {
    return minimize(energy, grad_row, grad_col, initial, auto_weights, params, ctx, params_out,
                    contour);
  });
}

_mutil_errcode imguniv_snake(const _univ_mat* image, const _univ_mat* initial, double sigma,
                             bool auto_weights, const snake_params* params,
                             mutil_interrupt_context* ctx, snake_params* params_out,
                             _univ_mat* contour) {
  return memory_guarded([&] {
    return snake(image, initial, sigma, auto_weights, params, ctx, params_out, contour);
  });
}

}  // extern "C"
