// Eigenvalues of a Hermitian matrix: Householder reduction to a real symmetric tridiagonal
// matrix (the classic complex Hermitian reduction with a scale per row), then the rational QL
// iteration on the squared off-diagonal elements.
//
// The reduction reads and updates rows of the lower triangle; it works on a copy whose
// column i holds row i of that triangle, so its inner loops run down contiguous columns.
#include <cmath>
#include <cstdint>

#include "matrixkernels/matrix_values.h"
#include "matrixlib/norms.h"
#include "values/message_keys.h"


namespace {


constexpr double EPSILON = 2.220446049250313e-16;  // 2^-52
constexpr int MAX_ITERATIONS = 30;                 // per eigenvalue

// The lower triangle, stored by rows: row(i)[k] is element (i, k), k <= i.
struct LowerRows {
  double* re;
  double* im;
  int64_t n;
  double* row_re(int64_t i) const { return re + i * n; }
  double* row_im(int64_t i) const { return im + i * n; }
};

// Reduces the triangle to the tridiagonal (d, e2): d the diagonal, e2[i] the square of the
// element (i, i - 1), e2[0] = 0. e and p are scratch of n elements each.
void tridiagonalize(const LowerRows& a, int n, double* d, double* e, double* e2, double* p) {
  for (int i = 0; i < n; ++i) d[i] = a.row_re(i)[i];
  for (int i = n - 1; i >= 0; --i) {
    const int l = i - 1;
    double h = 0.0;
    double scale = 0.0;
    double* ri = a.row_re(i);
    double* ii = a.row_im(i);
    for (int k = 0; k <= l; ++k) scale += std::fabs(ri[k]) + std::fabs(ii[k]);
    if (l < 0 || scale == 0.0) {
      e[i] = 0.0;
      e2[i] = 0.0;
    } else {
      for (int k = 0; k <= l; ++k) {
        ri[k] /= scale;
        ii[k] /= scale;
        h += ri[k] * ri[k] + ii[k] * ii[k];
      }
      e2[i] = scale * scale * h;
      double g = std::sqrt(h);
      e[i] = scale * g;
      double f = std::sqrt(ri[l] * ri[l] + ii[l] * ii[l]);
      bool reduce = true;
      if (f != 0.0) {
        h += f * g;
        g = 1.0 + g / f;
        ri[l] *= g;
        ii[l] *= g;
        reduce = l != 0;
      } else {
        ri[l] = g;
      }
      if (reduce) {
        // p = A u / h (real parts into e, imaginary parts into p); f = u^H p.
        f = 0.0;
        for (int j = 0; j <= l; ++j) {
          const double* rj = a.row_re(j);
          const double* ij = a.row_im(j);
          double gr = 0.0;
          double gi = 0.0;
          for (int k = 0; k <= j; ++k) {
            gr = gr + rj[k] * ri[k] + ij[k] * ii[k];
            gi = gi - rj[k] * ii[k] + ij[k] * ri[k];
          }
          for (int k = j + 1; k <= l; ++k) {
            const double akj_re = a.row_re(k)[j];
            const double akj_im = a.row_im(k)[j];
            gr = gr + akj_re * ri[k] - akj_im * ii[k];
            gi = gi - akj_re * ii[k] - akj_im * ri[k];
          }
          e[j] = gr / h;
          p[j] = gi / h;
          f += e[j] * ri[j] - p[j] * ii[j];
        }
        const double hh = f / (h + h);
        // A = A - u q^H - q u^H over the leading triangle.
        for (int j = 0; j <= l; ++j) {
          const double fr = ri[j];
          const double gr = e[j] - hh * fr;
          e[j] = gr;
          const double fi = -ii[j];
          const double gi = p[j] - hh * fi;
          p[j] = -gi;
          double* rj = a.row_re(j);
          double* ij = a.row_im(j);
          for (int k = 0; k <= j; ++k) {
            rj[k] = rj[k] - fr * e[k] - gr * ri[k] + fi * p[k] + gi * ii[k];
            ij[k] = ij[k] - fr * p[k] - gr * ii[k] - fi * e[k] - gi * ri[k];
          }
        }
      }
      for (int k = 0; k <= l; ++k) {
        ri[k] *= scale;
        ii[k] *= scale;
      }
    }
    const double hh = d[i];
    d[i] = ri[i];
    ri[i] = hh;
    ii[i] = scale * std::sqrt(h);
  }
}

// f's sign on |g|, with a zero f counting as positive.
double with_sign(double g, double f) { return f >= 0.0 ? std::fabs(g) : -std::fabs(g); }

// Rational QL on (d, e2); the eigenvalues end in d in ascending order. e2 is destroyed.
const char* rational_ql(int n, double* d, double* e2) {
  if (n == 1) return nullptr;
  for (int i = 1; i < n; ++i) e2[i - 1] = e2[i];
  e2[n - 1] = 0.0;
  double f = 0.0;
  double b = 0.0;
  double c = 0.0;
  for (int l = 0; l < n; ++l) {
    int j = 0;
    double h = EPSILON * (std::fabs(d[l]) + std::sqrt(e2[l]));
    if (!(b > h)) {
      b = h;
      c = b * b;
    }
    // Look for a small squared sub-diagonal element; e2[n - 1] is 0.
    int m = l;
    while (m < n - 1 && !(e2[m] <= c)) ++m;
    while (m != l) {
      if (j == MAX_ITERATIONS) return keys::TOO_MANY_ITERATIONS;
      ++j;
      // Shift.
      const int l1 = l + 1;
      double s = std::sqrt(e2[l]);
      double g = d[l];
      double pp = (d[l1] - g) / (2.0 * s);
      double r = std::hypot(pp, 1.0);
      d[l] = s / (pp + with_sign(r, pp));
      h = g - d[l];
      for (int i = l1; i < n; ++i) d[i] -= h;
      f += h;
      // Rational QL transformation.
      g = d[m];
      if (g == 0.0) g = b;
      h = g;
      s = 0.0;
      for (int i = m - 1; i >= l; --i) {
        pp = g * h;
        r = pp + e2[i];
        e2[i + 1] = s * r;
        s = e2[i] / r;
        d[i + 1] = h + s * (h + d[i]);
        g = d[i] - e2[i] / g;
        if (g == 0.0) g = b;
        h = g * pp / r;
      }
      e2[l] = s * g;
      d[l] = h;
      // Guard against underflow in the convergence test.
      if (h == 0.0) break;
      if (std::fabs(e2[l]) <= std::fabs(c / h)) break;
      e2[l] = h * e2[l];
      if (e2[l] == 0.0) break;
    }
    // Insert the new eigenvalue in ascending order.
    const double value = d[l] + f;
    int i = l;
    for (; i > 0 && !(value >= d[i - 1]); --i) d[i] = d[i - 1];
    d[i] = value;
  }
  return nullptr;
}

}  // namespace

const char* hermitian_eigenvalues(XfnCallContext*, aMatrix* h, double* out) {
  const int n = h->rows();
  if (n < 1 || h->cols() < 1) return keys::INVALID_DIMENSION;
  if (n != h->cols()) return keys::MUST_BE_SQUARE;
  const int64_t nn = static_cast<int64_t>(n) * n;
  auto block = matrixlib_detail::work_array(2 * nn + 3 * static_cast<int64_t>(n));
  if (!block) return keys::OUT_OF_MEMORY;
  LowerRows a{block.get(), block.get() + nn, n};
  double* e = a.im + nn;
  double* e2 = e + n;
  double* p = e2 + n;

  // Row i of the lower triangle into column i of the copy (column k of H read downwards).
  const double* hr = h->data.rvp;
  const double* hi = h->data.ivp;
  const int64_t ld = h->_anr;
  for (int k = 0; k < n; ++k) {
    for (int i = k; i < n; ++i) {
      a.row_re(i)[k] = hr ? hr[i + k * ld] : 0.0;
      a.row_im(i)[k] = hi ? hi[i + k * ld] : 0.0;
    }
  }
  tridiagonalize(a, n, out, e, e2, p);
  return rational_ql(n, out, e2);
}
