// Two-dimensional Gabor kernels, banks over octaves, voices and orientations, the decimated
// Gabor transform of a complex image and its inverse.
#include <cmath>

#include "numlib/matrix.h"
#include "numlib/signal.h"
#include "numlib/wavelet.h"
#include "sig_buffer.h"

namespace numlib {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double FOUR_PI = 12.566370614359172;

bool kernel_params_ok(double s, double b, double c, double phi, double e) {
  return s > 0 && b > 0 && c >= 0 && c <= FOUR_PI && phi >= -PI / 2 && phi <= PI / 2 && e > 0;
}

bool bank_params_ok(const _wav_gabor_param& p) {
  return kernel_params_ok(p.sigma, p.aspect, p.freq, 0, p.spacing) && p.noct > 0 &&
         p.nvoice > 0 && p.norient > 0 && p.theta >= 0 && p.theta <= PI;
}

// Sample coordinates symmetric about 0 with the given spacing.
void coordinates(int64_t n, double e, double* x) {
  for (int64_t i = 0; i < n / 2; ++i) {
    x[i] = static_cast<double>(i - n / 2) * e;
    x[n - 1 - i] = -x[i];
  }
  if (n % 2) x[n / 2] = 0;
}

// Kernel (o, v, k) of a bank: scale, frequency, angle and size.
struct KernelSpec {
  double scale, freq, angle, tag;
  double rows, cols;
};

KernelSpec kernel_spec(const _wav_gabor_param& p, int64_t o, int64_t v, int64_t k) {
  KernelSpec s{};
  const double power = static_cast<double>((v + 1) * (o + 1));
  const double P = std::pow(2.0, power);
  s.scale = p.sigma * P;
  s.freq = p.freq / P;
  s.tag = 1 / P;
  s.angle = PI / 2 - p.theta - static_cast<double>(k) * (PI - p.theta) / p.norient;
  const double a = 6 * s.scale / p.spacing, b = a * p.aspect;
  const double c = std::cos(s.angle), sn = std::fabs(std::sin(s.angle));
  s.rows = 2 * std::floor((a * c + b * sn) / 2) + 1;
  s.cols = 2 * std::floor((a * sn + b * c) / 2) + 1;
  return s;
}

// Creates the bank set [noct, nvoice, norient] with its kernels; frees it on failure.
_mutil_errcode make_bank(const _wav_gabor_param& p, mutil_interrupt_context* ctx, _mat_set* bank) {
  const int32_t dims[] = {p.noct, p.nvoice, p.norient};
  const int64_t count = int64_t{p.noct} * p.nvoice * p.norient;
  if (count > INT32_MAX / 16) return MUTIL_ERR_ILLEGAL_SIZE;
  Buffer<int32_t> rows, cols;
  if (const _mutil_errcode e = rows.alloc(count)) return e;
  if (const _mutil_errcode e = cols.alloc(count)) return e;
  Work work(ctx);
  if (work.add(10.0 * p.norient)) return MUTIL_ERR_INTERRUPT;
  for (int64_t m = 0; m < count; ++m) {
    const KernelSpec s = kernel_spec(p, m / (int64_t{p.nvoice} * p.norient),
                                     (m / p.norient) % p.nvoice, m % p.norient);
    if (!(s.rows * s.cols * 16 <= INT32_MAX)) return MUTIL_ERR_ILLEGAL_SIZE;
    rows[m] = static_cast<int32_t>(s.rows);
    cols[m] = static_cast<int32_t>(s.cols);
  }
  if (work.add(10.0 * static_cast<double>(count))) return MUTIL_ERR_INTERRUPT;
  if (const _mutil_errcode e = matset_malloc(bank, 3, dims)) return e;
  const _s32_mat rm{1, static_cast<int32_t>(count), static_cast<int32_t>(count), rows.get()};
  const _s32_mat cm{1, static_cast<int32_t>(count), static_cast<int32_t>(count), cols.get()};
  if (const _mutil_errcode e = matset_malloc_matrices_arbitrary_size(bank, &rm, &cm, MUTIL_DCOMPLEX)) {
    matset_free(bank);
    return e;
  }
  for (int64_t m = 0; m < count; ++m) {
    const KernelSpec s = kernel_spec(p, m / (int64_t{p.nvoice} * p.norient),
                                     (m / p.norient) % p.nvoice, m % p.norient);
    _mutil_errcode e = wavcpx_kernel_gabor_2d(s.scale, p.aspect, s.freq, s.angle, p.spacing,
                                              s.tag, ctx, view<dcomplex>(&bank->mats[m]));
    if (!e && (m + 1) % (int64_t{p.nvoice} * p.norient) == 0 && work.add(10.0 * count))
      e = MUTIL_ERR_INTERRUPT;
    if (e) {
      matset_free_matrices(bank);
      matset_free(bank);
      return e;
    }
  }
  return MUTIL_ERR_OK;
}

void free_set(_mat_set* s) {
  matset_free_matrices(s);
  matset_free(s);
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

// A kernel whose energy is 0 once its mean is removed cannot be normalised: 6.
_mutil_errcode wavcpx_kernel_gabor_2d(double s, double b, double c, double phi, double e,
                                      double, mutil_interrupt_context* ctx, _cpx_mat* kernel) {
  if (!kernel_params_ok(s, b, c, phi, e)) return MUTIL_ERR_ILLEGAL_VALUE;
  if (const _mutil_errcode err = validate(kernel)) return err;
  const int64_t R = kernel->nrow, C = kernel->ncol;
  Buffer<double> x, y;
  if (const _mutil_errcode err = x.alloc(R)) return err;
  if (const _mutil_errcode err = y.alloc(C)) return err;
  coordinates(R, e, x.get());
  coordinates(C, e, y.get());
  Work work(ctx);
  if (work.add(30.0 * static_cast<double>(R + C) / 2)) return MUTIL_ERR_INTERRUPT;
  const double cs = std::cos(phi), sn = std::sin(phi);
  const double norm = 2 * PI * s * s * b;
  double mean = 0;
  for (int64_t i = 0; i < R; ++i) {
    for (int64_t k = 0; k < C; ++k) {
      const double u = y[k] * cs + x[i] * sn, v = x[i] * cs - y[k] * sn;
      const double g = std::exp(-(u * u / (b * b) + v * v) / (2 * s * s)) / norm;
      at(kernel, i, k) = {g * std::cos(c * u), g * std::sin(c * u)};
      mean += at(kernel, i, k).re;
    }
    if (work.add(50.0 * static_cast<double>(C))) return MUTIL_ERR_INTERRUPT;
  }
  mean /= static_cast<double>(R * C);
  double energy = 0;
  for (int64_t i = 0; i < R * C; ++i) {
    kernel->data[i].re -= mean;
    energy += kernel->data[i].re * kernel->data[i].re + kernel->data[i].im * kernel->data[i].im;
  }
  if (!(energy > 0)) return MUTIL_ERR_ILLEGAL_VALUE;
  const double scale = 1 / std::sqrt(energy);
  for (int64_t i = 0; i < R * C; ++i) kernel->data[i].re *= scale, kernel->data[i].im *= scale;
  return work.add(20.0 * static_cast<double>(C)) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

_mutil_errcode wavuniv_kernel_gabor_2d(double s, double b, double c, double phi, double e,
                                       double tag, mutil_interrupt_context* ctx,
                                       _univ_mat* kernel) {
  if (!kernel) return MUTIL_ERR_NULL_POINTER;
  if (kernel->type != MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  return wavcpx_kernel_gabor_2d(s, b, c, phi, e, tag, ctx, view<dcomplex>(kernel));
}

_mutil_errcode wavset_kernel_gabor_2d(const _wav_gabor_param* p, mutil_interrupt_context* ctx,
                                      _mat_set* bank) {
  if (!p || !bank) return MUTIL_ERR_NULL_POINTER;
  if (!bank_params_ok(*p)) return MUTIL_ERR_ILLEGAL_VALUE;
  return make_bank(*p, ctx, bank);
}

_mutil_errcode wavcpx_transform_gabor_2d(const _cpx_mat* image, _wav_gabor_param* p,
                                         uint32_t boundary, mutil_interrupt_context* ctx,
                                         _mat_set* coefs) {
  if (const _mutil_errcode e = validate(image)) return e;
  if (!p || !coefs) return MUTIL_ERR_NULL_POINTER;
  if (!bank_params_ok(*p)) return MUTIL_ERR_ILLEGAL_VALUE;
  const int32_t smaller = image->nrow < image->ncol ? image->nrow : image->ncol;
  if (p->noct > std::log2(static_cast<double>(smaller))) return MUTIL_ERR_ILLEGAL_VALUE;
  _mat_set bank{};
  if (const _mutil_errcode e = make_bank(*p, ctx, &bank)) return e;
  const int64_t count = bank.nmat, per_octave = int64_t{p->nvoice} * p->norient;
  for (int64_t m = 0; m < count; ++m) {
    dcomplex* k = static_cast<dcomplex*>(bank.mats[m].data);
    for (int64_t i = 0; i < bank.mats[m].nelem; ++i) k[i].im = -k[i].im;
  }
  // Every input matrix is a record of the image's own storage.
  _mat_set in{};
  const int32_t dims[] = {p->noct, p->nvoice, p->norient};
  _mutil_errcode e = matset_malloc(&in, 3, dims);
  if (e) {
    free_set(&bank);
    return e;
  }
  for (int64_t m = 0; m < count; ++m)
    matuniv_wrap_matrix(&in.mats[m], const_cast<_cpx_mat*>(image), MUTIL_DCOMPLEX);
  Buffer<int32_t> steps, rows, cols, ro, co;
  for (Buffer<int32_t>* b : {&steps, &rows, &cols, &ro, &co})
    if (!e) e = b->alloc(count);
  if (!e) {
    for (int64_t m = 0; m < count; ++m) {
      const int32_t d = int32_t{2} << (m / per_octave);
      steps[m] = d;
      rows[m] = image->nrow / d;
      cols[m] = image->ncol / d;
      ro[m] = bank.mats[m].nrow - bank.mats[m].nrow / 2;
      co[m] = bank.mats[m].ncol - bank.mats[m].ncol / 2;
    }
    const int32_t n = static_cast<int32_t>(count);
    const _s32_mat sm{1, n, n, steps.get()}, rm{1, n, n, rows.get()}, cm{1, n, n, cols.get()};
    const _s32_mat rom{1, n, n, ro.get()}, com{1, n, n, co.get()};
    e = matset_malloc(coefs, 3, dims);
    if (!e) {
      e = matset_malloc_matrices_arbitrary_size(coefs, &rm, &cm, MUTIL_DCOMPLEX);
      if (e) {
        matset_free(coefs);
      } else {
        e = sigset_convolve(&in, &bank, &sm, &sm, &rom, &com, boundary, ctx, coefs);
        if (e) free_set(coefs);
      }
    }
  }
  matset_free(&in);
  free_set(&bank);
  if (!e) p->image_nrow = image->nrow, p->image_ncol = image->ncol;
  return e;
}

_mutil_errcode wavuniv_transform_gabor_2d(const _univ_mat* image, _wav_gabor_param* p,
                                          uint32_t boundary, mutil_interrupt_context* ctx,
                                          _mat_set* coefs) {
  if (!image) return MUTIL_ERR_NULL_POINTER;
  if (image->type != MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  return wavcpx_transform_gabor_2d(view<dcomplex>(image), p, boundary, ctx, coefs);
}

// The coefficient set must be the bank's: its dimensions, complex matrices no larger than the
// transform of an image of the output's shape makes them.
_mutil_errcode wavcpx_transform_gabor_inverse_2d(const _mat_set* coefs,
                                                 const _wav_gabor_param* p,
                                                 mutil_interrupt_context* ctx, _cpx_mat* out) {
  if (const _mutil_errcode e = matset_validate(coefs)) return e;
  if (const _mutil_errcode e = validate(out)) return e;
  if (!p) return MUTIL_ERR_NULL_POINTER;
  if (coefs->ndim != 3) return MUTIL_ERR_ILLEGAL_SIZE;
  if (!bank_params_ok(*p)) return MUTIL_ERR_ILLEGAL_VALUE;
  if (coefs->dims[0] != p->noct || coefs->dims[1] != p->nvoice || coefs->dims[2] != p->norient)
    return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t per_octave = int64_t{p->nvoice} * p->norient;
  const int64_t n = out->nrow, mcols = out->ncol;
  for (int64_t m = 0; m < coefs->nmat; ++m) {
    const _univ_mat& q = coefs->mats[m];
    if (const _mutil_errcode e = matuniv_validate(&q)) return e;
    if (q.type != MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
    const int64_t o = m / per_octave;
    if (o >= 30) return MUTIL_ERR_ILLEGAL_SIZE;
    const int64_t d = int64_t{2} << o;
    if (q.nrow > n / d || q.ncol > mcols / d) return MUTIL_ERR_ILLEGAL_SIZE;
  }
  _mat_set bank{};
  if (const _mutil_errcode e = make_bank(*p, ctx, &bank)) return e;
  Work work(ctx);
  for (int64_t m = 0; m < coefs->nmat; ++m) {
    const _univ_mat& qm = coefs->mats[m];
    const dcomplex* q = static_cast<const dcomplex*>(qm.data);
    const dcomplex* k = static_cast<const dcomplex*>(bank.mats[m].data);
    const int64_t h = bank.mats[m].nrow, w = bank.mats[m].ncol;
    const int64_t d = int64_t{2} << (m / per_octave);
    for (int64_t i = 0; i < qm.nrow; ++i) {
      for (int64_t j = 0; j < qm.ncol; ++j) {
        const dcomplex c = q[i * qm.ncol + j];
        for (int64_t r = 0; r < h; ++r) {
          const int64_t y = i * d + r - h / 2;
          if (y < 0 || y >= n) continue;
          for (int64_t t = 0; t < w; ++t) {
            const int64_t x = j * d + t - w / 2;
            if (x < 0 || x >= mcols) continue;
            const dcomplex kv = k[r * w + t];
            dcomplex& o = at(out, y, x);
            o.re += c.re * kv.re - c.im * kv.im;
            o.im += c.re * kv.im + c.im * kv.re;
          }
        }
      }
      if (work.add(10.0 * static_cast<double>(h * w * qm.ncol) + 15.0 * static_cast<double>(w * h))) {
        free_set(&bank);
        return MUTIL_ERR_INTERRUPT;
      }
    }
  }
  free_set(&bank);
  return MUTIL_ERR_OK;
}

_mutil_errcode wavuniv_transform_gabor_inverse_2d(const _mat_set* coefs,
                                                  const _wav_gabor_param* p,
                                                  mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!out) return MUTIL_ERR_NULL_POINTER;
  if (out->type != MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  return wavcpx_transform_gabor_inverse_2d(coefs, p, ctx, view<dcomplex>(out));
}

}  // extern "C"
