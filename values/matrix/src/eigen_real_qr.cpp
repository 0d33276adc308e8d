// Double-shift QR iteration on a real upper Hessenberg matrix, with or without the
// accumulation of the transformations.
#include <algorithm>
#include <cmath>

#include "eigen_real_kernels.h"
#include "eigen_real_sweep.h"
#include "eigen_support.h"
#include "values/message_keys.h"

namespace eigen_detail {

namespace {

constexpr int MAX_ITERATIONS = 40;

template <class T>
inline T sign_of(T magnitude, T sign) { return sign < 0 ? -magnitude : magnitude; }

// Sum of |h(i,j)| over the Hessenberg part, row by row.
template <class T>
T hessenberg_norm(const T* h, int64_t ld, int n) {
  T norm = 0.0;
  int k = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = k; j < n; ++j) norm += std::fabs(h[i + j * ld]);
    k = i;
  }
  return norm;
}

// Finds the eigenvalues; with Vectors also transforms the whole of h and accumulates the
// transformations in z (rows low..igh). Returns the norm of h through `norm`.
template <bool Vectors, class T>
const char* iterate(T* h, int64_t ld, int n, int low, int igh, T* wr, T* wi, T* z, int64_t ldz,
                    T& norm) {
  auto H = [h, ld](int i, int j) -> T& { return h[i + j * ld]; };

  norm = hessenberg_norm(h, ld, n);
  for (int i = 0; i < n; ++i) {
    if (i >= low && i <= igh) continue;
    wr[i] = H(i, i);
    wi[i] = 0.0;
  }

  int en = igh;
  T t = 0.0;
  T p = 0.0, q = 0.0, r = 0.0, s = 0.0, w = 0.0, x = 0.0, y = 0.0, zz = 0.0;
  while (en >= low) {
    int its = 0;
    const int na = en - 1;
    const int enm2 = na - 1;
    for (;;) {
      // The lowest l whose subdiagonal elements up to en are all significant.
      int l = en;
      for (; l > low; --l) {
        s = std::fabs(H(l - 1, l - 1)) + std::fabs(H(l, l));
        if (s == 0.0) s = norm;
        if (std::fabs(H(l, l - 1)) <= EPS * s) break;
      }
      x = H(en, en);
      if (l == en) {  // one root
        if (Vectors) H(en, en) = x + t;
        wr[en] = x + t;
        wi[en] = 0.0;
        en = na;
        break;
      }
      y = H(na, na);
      w = H(en, na) * H(na, en);
      if (l == na) {  // two roots
        p = (y - x) / 2.0;
        q = p * p + w;
        zz = std::sqrt(std::fabs(q));
        if (Vectors) {
          H(en, en) = x + t;
          x = H(en, en);
          H(na, na) = y + t;
        } else {
          x = x + t;
        }
        if (q >= 0.0) {
          zz = p + sign_of(zz, p);
          wr[na] = x + zz;
          wr[en] = zz != 0.0 ? x - w / zz : wr[na];
          wi[na] = 0.0;
          wi[en] = 0.0;
          if (Vectors) {
            // The rotation that splits the block.
            x = H(en, na);
            s = std::fabs(x) + std::fabs(zz);
            p = x / s;
            q = zz / s;
            r = std::sqrt(p * p + q * q);
            p = p / r;
            q = q / r;
            for (int j = na; j < n; ++j) {
              T* col = h + j * ld;
              zz = col[na];
              col[na] = q * zz + p * col[en];
              col[en] = q * col[en] - p * zz;
            }
            T* cna = h + na * ld;
            T* cen = h + en * ld;
            for (int i = 0; i <= en; ++i) {
              zz = cna[i];
              cna[i] = q * zz + p * cen[i];
              cen[i] = q * cen[i] - p * zz;
            }
            T* zna = z + na * ldz;
            T* zen = z + en * ldz;
            for (int i = low; i <= igh; ++i) {
              zz = zna[i];
              zna[i] = q * zz + p * zen[i];
              zen[i] = q * zen[i] - p * zz;
            }
          }
        } else {
          wr[na] = x + p;
          wr[en] = x + p;
          wi[na] = zz;
          wi[en] = -zz;
        }
        en = enm2;
        break;
      }
      if (its == MAX_ITERATIONS) return keys::TOO_MANY_ITERATIONS;
      if (its == 10 || its == 20 || its == 30) {  // exceptional shift
        t = t + x;
        for (int i = low; i <= en; ++i) H(i, i) -= x;
        s = std::fabs(H(en, na)) + std::fabs(H(na, enm2));
        x = 0.75 * s;
        y = x;
        w = -0.4375 * s * s;
      }
      ++its;

      // Two consecutive small subdiagonal elements.
      int m = enm2;
      for (;; --m) {
        zz = H(m, m);
        r = x - zz;
        s = y - zz;
        p = (r * s - w) / H(m + 1, m) + H(m, m + 1);
        q = H(m + 1, m + 1) - zz - r - s;
        r = H(m + 2, m + 1);
        s = std::fabs(p) + std::fabs(q) + std::fabs(r);
        p = p / s;
        q = q / s;
        r = r / s;
        if (m == l) break;
        if (std::fabs(H(m, m - 1)) * (std::fabs(q) + std::fabs(r)) <=
            EPS * std::fabs(p) *
                (std::fabs(H(m - 1, m - 1)) + std::fabs(zz) + std::fabs(H(m + 1, m + 1))))
          break;
      }
      for (int i = m + 2; i <= en; ++i) {
        H(i, i - 2) = 0.0;
        if (i != m + 2) H(i, i - 3) = 0.0;
      }

      double_qr_step<Vectors>(h, ld, n, l, m, en, low, igh, p, q, r, z, ldz);
    }
  }
  return nullptr;
}

}  // namespace

template <class T>
const char* hqr(T* h, int64_t ld, int n, int low, int igh, T* wr, T* wi) {
  T norm = 0.0;
  return iterate<false, T>(h, ld, n, low, igh, wr, wi, nullptr, 0, norm);
}

template <class T>
const char* hqr2_schur(T* h, int64_t ld, int n, int low, int igh, T* wr, T* wi, T* z,
                       int64_t ldz, T& norm) {
  return iterate<true>(h, ld, n, low, igh, wr, wi, z, ldz, norm);
}

template <class T>
const char* hqr2(T* h, int64_t ld, int n, int low, int igh, T* wr, T* wi, T* z, int64_t ldz,
                 T* work) {
  T norm = 0.0;
  if (const char* key = hqr2_schur(h, ld, n, low, igh, wr, wi, z, ldz, norm)) return key;
  if (norm != 0.0) hqr2_vectors(h, ld, n, low, igh, wr, wi, norm, z, ldz, work);
  return nullptr;
}

template const char* hqr(double*, int64_t, int, int, int, double*, double*);
template const char* hqr(long double*, int64_t, int, int, int, long double*, long double*);
template const char* hqr2_schur(double*, int64_t, int, int, int, double*, double*, double*,
                                int64_t, double&);
template const char* hqr2_schur(long double*, int64_t, int, int, int, long double*,
                                long double*, long double*, int64_t, long double&);
template const char* hqr2(double*, int64_t, int, int, int, double*, double*, double*, int64_t,
                          double*);
template const char* hqr2(long double*, int64_t, int, int, int, long double*, long double*,
                          long double*, int64_t, long double*);

}  // namespace eigen_detail
