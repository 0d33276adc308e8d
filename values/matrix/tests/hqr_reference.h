// The double-shift QR iteration one reflector at a time, each applied to whole rows and
// columns before the next is formed: the reference the windowed sweeps must reproduce bit for
// bit.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "double_double.h"

namespace hqr_reference {

using eigen_detail::add_products;
using eigen_detail::sub_product;
using eigen_detail::sum_products;
using std::fabs;
using std::sqrt;

inline constexpr double EPS = 2.220446049250313e-16;

constexpr int MAX_ITERATIONS = 40;

template <class T>
inline T sign_of(T magnitude, T sign) { return sign < 0 ? -magnitude : magnitude; }

// Sum of |h(i,j)| over the Hessenberg part, row by row.
template <class T>
T hessenberg_norm(const T* h, int64_t ld, int n) {
  T norm = 0.0;
  int k = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = k; j < n; ++j) norm += fabs(h[i + j * ld]);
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
      if (its == MAX_ITERATIONS) return "too many iterations";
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

      // Double QR step on rows l..en and columns m..en, the column updates from row low
      // (Vectors: whole rows and columns).
      const int row_end = Vectors ? n - 1 : en;
      for (int k = m; k <= na; ++k) {
        const bool notlast = k != na;
        if (k != m) {
          p = H(k, k - 1);
          q = H(k + 1, k - 1);
          r = notlast ? H(k + 2, k - 1) : 0.0;
          x = fabs(p) + fabs(q) + fabs(r);
          if (x == 0.0) continue;
          p = p / x;
          q = q / x;
          r = r / x;
        }
        s = sign_of(sqrt(p * p + q * q + r * r), p);
        if (k != m) {
          H(k, k - 1) = -s * x;
        } else if (l != m) {
          H(k, k - 1) = -H(k, k - 1);
        }
        p = p + s;
        x = p / s;
        y = q / s;
        zz = r / s;
        q = q / p;
        r = r / p;

        const int col_end = std::min(en, k + 3);
        const int col_start = Vectors ? 0 : low;
        T* c0 = h + k * ld;
        T* c1 = c0 + ld;
        if (notlast) {
          T* c2 = c1 + ld;
          T* row = h + k + static_cast<int64_t>(k) * ld;
          for (int j = k; j <= row_end; ++j, row += ld) {
            const T pj = add_products(row[0], q, row[1], r, row[2]);
            row[0] = sub_product(row[0], pj, x);
            row[1] = sub_product(row[1], pj, y);
            row[2] = sub_product(row[2], pj, zz);
          }
          for (int i = col_start; i <= col_end; ++i) {
            const T pi = sum_products(x, c0[i], y, c1[i], zz, c2[i]);
            c0[i] -= pi;
            c1[i] = sub_product(c1[i], pi, q);
            c2[i] = sub_product(c2[i], pi, r);
          }
          if (Vectors) {
            T* z0 = z + k * ldz;
            T* z1 = z0 + ldz;
            T* z2 = z1 + ldz;
            for (int i = low; i <= igh; ++i) {
              const T pi = sum_products(x, z0[i], y, z1[i], zz, z2[i]);
              z0[i] -= pi;
              z1[i] = sub_product(z1[i], pi, q);
              z2[i] = sub_product(z2[i], pi, r);
            }
          }
        } else {
          T* row = h + k + static_cast<int64_t>(k) * ld;
          for (int j = k; j <= row_end; ++j, row += ld) {
            const T pj = add_products(row[0], q, row[1]);
            row[0] = sub_product(row[0], pj, x);
            row[1] = sub_product(row[1], pj, y);
          }
          for (int i = col_start; i <= col_end; ++i) {
            const T pi = sum_products(x, c0[i], y, c1[i]);
            c0[i] -= pi;
            c1[i] = sub_product(c1[i], pi, q);
          }
          if (Vectors) {
            T* z0 = z + k * ldz;
            T* z1 = z0 + ldz;
            for (int i = low; i <= igh; ++i) {
              const T pi = sum_products(x, z0[i], y, z1[i]);
              z0[i] -= pi;
              z1[i] = sub_product(z1[i], pi, q);
            }
          }
        }
      }
    }
  }
  return nullptr;
}

}  // namespace hqr_reference
