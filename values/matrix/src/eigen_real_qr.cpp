// Double-shift QR iteration on a real upper Hessenberg matrix, with or without the
// accumulation of the transformations.
#include <algorithm>
#include <cmath>

#include "eigen_dd_sweep.h"
#include "eigen_real_kernels.h"
#include "eigen_real_sweep.h"
#include "eigen_support.h"
#include "values/message_keys.h"

namespace eigen_detail {

namespace {

using std::fabs;
using std::sqrt;

constexpr int MAX_ITERATIONS = 40;

template <class T>
inline T sign_of(T magnitude, T sign) { return sign < 0 ? -magnitude : magnitude; }

// A column-major plane of double or long double elements.
template <class T>
struct Plane {
  T* p;
  int64_t ld;
  T& operator()(int i, int j) const { return p[i + j * ld]; }
};

template <bool Vectors, class T>
void sweep(Plane<T> h, int n, int l, int m, int en, int low, int igh, T p, T q, T r,
           Plane<T> z) {
  double_qr_step<Vectors>(h.p, h.ld, n, l, m, en, low, igh, p, q, r, z.p, z.ld);
}

template <bool Vectors>
void sweep(DDPlane h, int n, int l, int m, int en, int low, int igh, DD p, DD q, DD r,
           DDPlane z) {
  dd_qr_step<Vectors>(h, n, l, m, en, low, igh, p, q, r, z);
}

// Sum of |h(i,j)| over the Hessenberg part, row by row.
template <class T, class P>
T hessenberg_norm(const P& H, int n) {
  T norm = 0.0;
  int k = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = k; j < n; ++j) norm += fabs(static_cast<T>(H(i, j)));
    k = i;
  }
  return norm;
}

// Finds the eigenvalues; with Vectors also transforms the whole of H and accumulates the
// transformations in Z (rows low..igh). Returns the norm of H through `norm`. T is the element
// type, P the plane type (an element reference from P(i, j)).
template <bool Vectors, class T, class P>
const char* iterate(P H, int n, int low, int igh, T* wr, T* wi, P Z, T& norm) {

  norm = hessenberg_norm<T>(H, n);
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
        s = fabs(H(l - 1, l - 1)) + fabs(H(l, l));
        if (s == 0.0) s = norm;
        if (fabs(H(l, l - 1)) <= EPS * s) break;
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
        zz = sqrt(fabs(q));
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
            s = fabs(x) + fabs(zz);
            p = x / s;
            q = zz / s;
            r = sqrt(p * p + q * q);
            p = p / r;
            q = q / r;
            for (int j = na; j < n; ++j) {
              zz = H(na, j);
              H(na, j) = q * zz + p * static_cast<T>(H(en, j));
              H(en, j) = q * static_cast<T>(H(en, j)) - p * zz;
            }
            for (int i = 0; i <= en; ++i) {
              zz = H(i, na);
              H(i, na) = q * zz + p * static_cast<T>(H(i, en));
              H(i, en) = q * static_cast<T>(H(i, en)) - p * zz;
            }
            for (int i = low; i <= igh; ++i) {
              zz = Z(i, na);
              Z(i, na) = q * zz + p * static_cast<T>(Z(i, en));
              Z(i, en) = q * static_cast<T>(Z(i, en)) - p * zz;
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
        s = fabs(H(en, na)) + fabs(H(na, enm2));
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
        s = fabs(p) + fabs(q) + fabs(r);
        p = p / s;
        q = q / s;
        r = r / s;
        if (m == l) break;
        if (fabs(H(m, m - 1)) * (fabs(q) + fabs(r)) <=
            EPS * fabs(p) *
                (fabs(H(m - 1, m - 1)) + fabs(zz) + fabs(H(m + 1, m + 1))))
          break;
      }
      for (int i = m + 2; i <= en; ++i) {
        H(i, i - 2) = 0.0;
        if (i != m + 2) H(i, i - 3) = 0.0;
      }

      sweep<Vectors>(H, n, l, m, en, low, igh, p, q, r, Z);
    }
  }
  return nullptr;
}

}  // namespace

template <class T>
const char* hqr(T* h, int64_t ld, int n, int low, int igh, T* wr, T* wi) {
  T norm = 0.0;
  return iterate<false, T>(Plane<T>{h, ld}, n, low, igh, wr, wi, Plane<T>{nullptr, 0}, norm);
}

template <class T>
const char* hqr2_schur(T* h, int64_t ld, int n, int low, int igh, T* wr, T* wi, T* z,
                       int64_t ldz, T& norm) {
  return iterate<true, T>(Plane<T>{h, ld}, n, low, igh, wr, wi, Plane<T>{z, ldz}, norm);
}

const char* hqr(DDPlane h, int n, int low, int igh, DD* wr, DD* wi) {
  DD norm = 0.0;
  return iterate<false, DD>(h, n, low, igh, wr, wi, DDPlane{nullptr, nullptr, 0}, norm);
}

const char* hqr2_schur(DDPlane h, int n, int low, int igh, DD* wr, DD* wi, DDPlane z,
                       DD& norm) {
  return iterate<true, DD>(h, n, low, igh, wr, wi, z, norm);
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
