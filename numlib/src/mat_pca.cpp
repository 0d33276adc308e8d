// Principal components of matrix sets: projections of the observations on the right singular
// vectors of their Gram matrix (no means removed), by the Golub-Reinsch decomposition.
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "numlib/components.h"
#include "numlib/matrix.h"
#include "typed.h"

namespace numlib {
namespace {

// A matrix indexed from 1.
class Grid {
 public:
  Grid(int64_t rows, int64_t cols) : cols_(cols), v_(static_cast<size_t>((rows + 1) * (cols + 1)), 0.0) {}
  double& operator()(int64_t i, int64_t j) { return v_[static_cast<size_t>(i * (cols_ + 1) + j)]; }

 private:
  int64_t cols_;
  std::vector<double> v_;
};

double hypotenuse(double f, double g) { return std::sqrt(f * f + g * g); }
double sign_of(double g, double f) { return f >= 0 ? std::fabs(g) : -std::fabs(g); }

// a (m x n, m >= n) becomes U; w and v receive the singular values and right vectors,
// ordered by decreasing singular value.
_mutil_errcode svd(Grid& a, int64_t m, int64_t n, std::vector<double>& w, Grid& v, Work& work) {
  if (m < n) return MUTIL_ERR_ILLEGAL_SIZE;
  std::vector<double> rv1(static_cast<size_t>(n + 1));
  double g = 0, scale = 0, anorm = 0, s = 0, f = 0, h = 0;
  int64_t l = 1;
  for (int64_t i = 1; i <= n; ++i) {
    l = i + 1;
    rv1[i] = scale * g;
    g = s = scale = 0;
    if (i <= m) {
      for (int64_t k = i; k <= m; ++k) scale += std::fabs(a(k, i));
      if (scale != 0) {
        for (int64_t k = i; k <= m; ++k) {
          a(k, i) /= scale;
          s += a(k, i) * a(k, i);
        }
        f = a(i, i);
        g = -sign_of(std::sqrt(s), f);
        h = f * g - s;
        a(i, i) = f - g;
        for (int64_t j = l; j <= n; ++j) {
          s = 0;
          for (int64_t k = i; k <= m; ++k) s += a(k, i) * a(k, j);
          if (h == 0) return MUTIL_ERR_DIVIDE_BY_ZERO;
          f = s / h;
          for (int64_t k = i; k <= m; ++k) a(k, j) += f * a(k, i);
        }
        for (int64_t k = i; k <= m; ++k) a(k, i) *= scale;
      }
    }
    w[i] = scale * g;
    g = s = scale = 0;
    if (i <= m && i != n) {
      for (int64_t k = l; k <= n; ++k) scale += std::fabs(a(i, k));
      if (scale != 0) {
        for (int64_t k = l; k <= n; ++k) {
          a(i, k) /= scale;
          s += a(i, k) * a(i, k);
        }
        f = a(i, l);
        g = -sign_of(std::sqrt(s), f);
        h = f * g - s;
        if (h == 0) return MUTIL_ERR_DIVIDE_BY_ZERO;
        a(i, l) = f - g;
        for (int64_t k = l; k <= n; ++k) rv1[k] = a(i, k) / h;
        if (i != m)
          for (int64_t j = l; j <= m; ++j) {
            s = 0;
            for (int64_t k = l; k <= n; ++k) s += a(j, k) * a(i, k);
            for (int64_t k = l; k <= n; ++k) a(j, k) += s * rv1[k];
          }
        for (int64_t k = l; k <= n; ++k) a(i, k) *= scale;
      }
    }
    anorm = std::max(anorm, std::fabs(w[i]) + std::fabs(rv1[i]));
  }
  if (work.add(100.0 * n)) return MUTIL_ERR_INTERRUPT;
  for (int64_t i = n; i >= 1; --i) {
    if (i < n) {
      if (g != 0) {
        for (int64_t j = l; j <= n; ++j) v(j, i) = (a(i, j) / a(i, l)) / g;
        for (int64_t j = l; j <= n; ++j) {
          s = 0;
          for (int64_t k = l; k <= n; ++k) s += a(i, k) * v(k, j);
          for (int64_t k = l; k <= n; ++k) v(k, j) += s * v(k, i);
        }
      }
      for (int64_t j = l; j <= n; ++j) v(i, j) = v(j, i) = 0;
    }
    v(i, i) = 1;
    g = rv1[i];
    l = i;
  }
  if (work.add(100.0 * n)) return MUTIL_ERR_INTERRUPT;
  for (int64_t i = n; i >= 1; --i) {
    l = i + 1;
    g = w[i];
    for (int64_t j = l; j <= n; ++j) a(i, j) = 0;
    if (g != 0) {
      g = 1 / g;
      for (int64_t j = l; j <= n; ++j) {
        s = 0;
        for (int64_t k = l; k <= m; ++k) s += a(k, i) * a(k, j);
        if (a(i, i) == 0) return MUTIL_ERR_DIVIDE_BY_ZERO;
        f = (s / a(i, i)) * g;
        for (int64_t k = i; k <= m; ++k) a(k, j) += f * a(k, i);
      }
      for (int64_t j = i; j <= m; ++j) a(j, i) *= g;
    } else {
      for (int64_t j = i; j <= m; ++j) a(j, i) = 0;
    }
    a(i, i) += 1;
  }
  if (work.add(100.0 * n)) return MUTIL_ERR_INTERRUPT;
  auto rotate = [](Grid& g2, int64_t rows, int64_t p, int64_t q, double c, double sn) {
    for (int64_t j = 1; j <= rows; ++j) {
      const double y = g2(j, p), z = g2(j, q);
      g2(j, p) = y * c + z * sn;
      g2(j, q) = z * c - y * sn;
    }
  };
  for (int64_t k = n; k >= 1; --k) {
    for (int its = 1; its <= 30; ++its) {
      bool flag = true;
      int64_t nm = 0;
      for (l = k; l >= 1; --l) {
        nm = l - 1;
        if (std::fabs(rv1[l]) + anorm == anorm) {
          flag = false;
          break;
        }
        if (std::fabs(w[nm]) + anorm == anorm) break;
      }
      if (flag) {
        double c = 0;
        s = 1;
        for (int64_t i = l; i <= k; ++i) {
          f = s * rv1[i];
          if (std::fabs(f) + anorm == anorm) continue;
          g = w[i];
          h = hypotenuse(f, g);
          w[i] = h;
          if (h == 0) return MUTIL_ERR_DIVIDE_BY_ZERO;
          h = 1 / h;
          c = g * h;
          s = -f * h;
          rotate(a, m, nm, i, c, s);
        }
      }
      double z = w[k];
      if (l == k) {
        if (z < 0) {
          w[k] = -z;
          for (int64_t j = 1; j <= n; ++j) v(j, k) = -v(j, k);
        }
        break;
      }
      if (its == 30) return MUTIL_ERR_NOT_CONVERGING;
      double x = w[l];
      nm = k - 1;
      double y = w[nm];
      g = rv1[nm];
      h = rv1[k];
      if (h == 0 || y == 0) return MUTIL_ERR_DIVIDE_BY_ZERO;
      f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2 * h * y);
      g = hypotenuse(f, 1);
      if (x == 0 || f + sign_of(g, f) == 0) return MUTIL_ERR_DIVIDE_BY_ZERO;
      f = ((x - z) * (x + z) + h * ((y / (f + sign_of(g, f))) - h)) / x;
      double c = 1;
      s = 1;
      for (int64_t j = l; j <= nm; ++j) {
        const int64_t i = j + 1;
        g = rv1[i];
        y = w[i];
        h = s * g;
        g = c * g;
        z = hypotenuse(f, h);
        rv1[j] = z;
        if (z == 0) return MUTIL_ERR_DIVIDE_BY_ZERO;
        c = f / z;
        s = h / z;
        f = x * c + g * s;
        g = g * c - x * s;
        h = y * s;
        y *= c;
        rotate(v, n, j, i, c, s);
        z = hypotenuse(f, h);
        w[j] = z;
        if (z != 0) {
          c = f / z;
          s = h / z;
        }
        f = c * g + s * y;
        x = c * y - s * g;
        rotate(a, m, j, i, c, s);
      }
      rv1[l] = 0;
      rv1[k] = f;
      w[k] = x;
    }
  }
  if (work.add(100.0 * n)) return MUTIL_ERR_INTERRUPT;
  for (int64_t i = 1; i < n; ++i) {
    int64_t b = i;
    for (int64_t j = i + 1; j <= n; ++j)
      if (!(w[b] > w[j])) b = j;
    if (b == i) continue;
    std::swap(w[i], w[b]);
    for (int64_t r = 1; r <= n; ++r) std::swap(v(r, i), v(r, b));
    for (int64_t r = 1; r <= m; ++r) std::swap(a(r, i), a(r, b));
  }
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode principal_components(const _mat_set* in, mutil_interrupt_context* ctx,
                                    _mat_set* out) {
  if (const _mutil_errcode e = matset_verify_allsame(in)) return e;
  if (const _mutil_errcode e = matset_verify_allsame(out)) return e;
  if (in->mats[0].type != code_of<T>()) return MUTIL_ERR_ILLEGAL_TYPE;
  const int64_t k = in->nmat;
  if (k < 2 || out->nmat != k) return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t p = in->mats[0].nelem;
  if (out->mats[0].type != MUTIL_DOUBLE || out->mats[0].nelem != p) return MUTIL_ERR_ILLEGAL_TYPE;
  for (int64_t j = 0; j < k; ++j) {
    if (const _mutil_errcode e = matuniv_validate(&in->mats[j])) return e;
    if (const _mutil_errcode e = matuniv_validate(&out->mats[j])) return e;
  }
  // The Gram path serves every p, also sets with no more elements than matrices.
  Grid gram(k, k), v(k, k);
  std::vector<double> w(static_cast<size_t>(k + 1));
  for (int64_t i = 1; i <= k; ++i)
    for (int64_t j = i; j <= k; ++j) {
      const T* a = static_cast<const T*>(in->mats[i - 1].data);
      const T* b = static_cast<const T*>(in->mats[j - 1].data);
      double s = 0;
      for (int64_t r = 0; r < p; ++r) s += static_cast<double>(a[r]) * static_cast<double>(b[r]);
      gram(i, j) = gram(j, i) = s;
    }
  Work work(ctx);
  if (const _mutil_errcode e = svd(gram, k, k, w, v, work)) return e;
  for (int64_t c = 1; c <= k; ++c) {
    double* y = static_cast<double*>(out->mats[c - 1].data);
    for (int64_t r = 0; r < p; ++r) {
      double s = 0;
      for (int64_t i = 1; i <= k; ++i)
        s += static_cast<double>(static_cast<const T*>(in->mats[i - 1].data)[r]) * v(i, c);
      y[r] = s;
    }
  }
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode guarded(const _mat_set* in, mutil_interrupt_context* ctx, _mat_set* out) {
  try {
    return principal_components<T>(in, ctx, out);
  } catch (const std::bad_alloc&) {
    return MUTIL_ERR_MEM_ALLOC;
  }
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode matset_principal_components_analysis(const _mat_set* in,
                                                    mutil_interrupt_context* ctx, _mat_set* out) {
  if (!in || !in->mats) return MUTIL_ERR_NULL_POINTER;
  switch (in->mats[0].type) {
    case MUTIL_UINT8: return guarded<uint8_t>(in, ctx, out);
    case MUTIL_UINT16: return guarded<uint16_t>(in, ctx, out);
    case MUTIL_SINT16: return guarded<int16_t>(in, ctx, out);
    case MUTIL_UINT32: return guarded<uint32_t>(in, ctx, out);
    case MUTIL_SINT32: return guarded<int32_t>(in, ctx, out);
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

_mutil_errcode matu8_principal_components_analysis(const _mat_set* in,
                                                   mutil_interrupt_context* ctx, _mat_set* out) {
  return guarded<uint8_t>(in, ctx, out);
}
_mutil_errcode matu16_principal_components_analysis(const _mat_set* in,
                                                    mutil_interrupt_context* ctx, _mat_set* out) {
  return guarded<uint16_t>(in, ctx, out);
}
_mutil_errcode mats16_principal_components_analysis(const _mat_set* in,
                                                    mutil_interrupt_context* ctx, _mat_set* out) {
  return guarded<int16_t>(in, ctx, out);
}
_mutil_errcode matu32_principal_components_analysis(const _mat_set* in,
                                                    mutil_interrupt_context* ctx, _mat_set* out) {
  return guarded<uint32_t>(in, ctx, out);
}
_mutil_errcode mats32_principal_components_analysis(const _mat_set* in,
                                                    mutil_interrupt_context* ctx, _mat_set* out) {
  return guarded<int32_t>(in, ctx, out);
}

}  // extern "C"
