// The windowed double-shift QR step. The long double instances run on the x87 unit, where
// storing an element costs several times an arithmetic operation: applying a window of
// reflectors to one column or row while its elements stay in registers stores each element
// once per window instead of three times per reflector.
#include "eigen_real_sweep.h"

#include <algorithm>
#include <cmath>

namespace eigen_detail {

namespace {

constexpr int WINDOW = 8;

template <class T>
inline T sign_of(T magnitude, T sign) { return sign < 0 ? -magnitude : magnitude; }

// Reflector k: rows (columns) k, k+1, k+2 become v - (v . u) w with u = (1, q, r) and
// w = (x, y, zz) for a row update, roles swapped for a column update; the last reflector of a
// step has two rows (r unused). A skipped one had a zero vector.
template <class T>
struct Reflector {
  T x, y, zz, q, r;
  bool skip;
};

// The reflectors of a window: count of them from row k0, the last with two rows if two_last.
template <class T>
struct Window {
  const Reflector<T>* f;
  int k0;
  int count;
  bool two_last;
};

// Row updates of the window on one column (rows k0..k0 + count + 1).
template <class T>
void rows_of_column(T* col, const Window<T>& w) {
  const int three = w.two_last ? w.count - 1 : w.count;
  T* v = col + w.k0;
  T a0 = v[0], a1 = v[1];
  for (int s = 0; s < three; ++s) {
    const Reflector<T>& f = w.f[s];
    T a2 = v[s + 2];
    if (!f.skip) {
      const T pj = a0 + f.q * a1 + f.r * a2;
      a0 -= pj * f.x;
      a1 -= pj * f.y;
      a2 -= pj * f.zz;
    }
    v[s] = a0;
    a0 = a1;
    a1 = a2;
  }
  if (w.two_last && !w.f[three].skip) {
    const Reflector<T>& f = w.f[three];
    const T pj = a0 + f.q * a1;
    a0 -= pj * f.x;
    a1 -= pj * f.y;
  }
  v[three] = a0;
  v[three + 1] = a1;
}

// Column updates of the window on rows from..to of the plane c (stride ld, column 0 = k0).
template <class T>
void columns_of_rows(T* c, int64_t ld, int from, int to, const Window<T>& w) {
  const int three = w.two_last ? w.count - 1 : w.count;
  for (int i = from; i <= to; ++i) {
    T* v = c + i;
    T a0 = v[0], a1 = v[ld];
    for (int s = 0; s < three; ++s) {
      const Reflector<T>& f = w.f[s];
      T a2 = v[(s + 2) * ld];
      if (!f.skip) {
        const T pi = f.x * a0 + f.y * a1 + f.zz * a2;
        a0 -= pi;
        a1 -= pi * f.q;
        a2 -= pi * f.r;
      }
      v[s * ld] = a0;
      a0 = a1;
      a1 = a2;
    }
    if (w.two_last && !w.f[three].skip) {
      const Reflector<T>& f = w.f[three];
      const T pi = f.x * a0 + f.y * a1;
      a0 -= pi;
      a1 -= pi * f.q;
    }
    v[three * ld] = a0;
    v[(three + 1) * ld] = a1;
  }
}

// Reflector f (rows k..k+2, or k..k+1 if !three) on columns k..last of h.
template <class T>
void rows_now(T* h, int64_t ld, int k, int last, const Reflector<T>& f, bool three) {
  T* row = h + k + static_cast<int64_t>(k) * ld;
  if (three) {
    for (int j = k; j <= last; ++j, row += ld) {
      const T pj = row[0] + f.q * row[1] + f.r * row[2];
      row[0] -= pj * f.x;
      row[1] -= pj * f.y;
      row[2] -= pj * f.zz;
    }
  } else {
    for (int j = k; j <= last; ++j, row += ld) {
      const T pj = row[0] + f.q * row[1];
      row[0] -= pj * f.x;
      row[1] -= pj * f.y;
    }
  }
}

// Reflector f (columns k..k+2, or k..k+1 if !three) on rows from..to of h.
template <class T>
void columns_now(T* h, int64_t ld, int k, int from, int to, const Reflector<T>& f, bool three) {
  T* c0 = h + static_cast<int64_t>(k) * ld;
  T* c1 = c0 + ld;
  if (three) {
    T* c2 = c1 + ld;
    for (int i = from; i <= to; ++i) {
      const T pi = f.x * c0[i] + f.y * c1[i] + f.zz * c2[i];
      c0[i] -= pi;
      c1[i] -= pi * f.q;
      c2[i] -= pi * f.r;
    }
  } else {
    for (int i = from; i <= to; ++i) {
      const T pi = f.x * c0[i] + f.y * c1[i];
      c0[i] -= pi;
      c1[i] -= pi * f.q;
    }
  }
}

}  // namespace

template <bool Vectors, class T>
void double_qr_step(T* h, int64_t ld, int n, int l, int m, int en, int low, int igh, T p, T q,
                    T r, T* z, int64_t ldz) {
  auto H = [h, ld](int i, int j) -> T& { return h[i + j * ld]; };
  const int na = en - 1;
  const int row_end = Vectors ? n - 1 : en;
  const int col_start = Vectors ? 0 : low;
  Reflector<T> refl[WINDOW];
  for (int k0 = m; k0 <= na; k0 += WINDOW) {
    const int k1 = std::min(na, k0 + WINDOW - 1);
    // Columns up to `last` and rows from `first` are transformed reflector by reflector;
    // the columns right of them take only row updates, the rows above only column updates.
    const int last = std::min(k1 + 2, en);
    const int first = std::max(col_start, k0);
    for (int k = k0; k <= k1; ++k) {
      Reflector<T>& f = refl[k - k0];
      f.skip = false;
      const bool notlast = k != na;
      T x = 0.0;
      if (k != m) {
        p = H(k, k - 1);
        q = H(k + 1, k - 1);
        r = notlast ? H(k + 2, k - 1) : 0.0;
        x = std::fabs(p) + std::fabs(q) + std::fabs(r);
        if (x == 0.0) {
          f.skip = true;
          continue;
        }
        p = p / x;
        q = q / x;
        r = r / x;
      }
      const T s = sign_of(std::sqrt(p * p + q * q + r * r), p);
      if (k != m) {
        H(k, k - 1) = -s * x;
      } else if (l != m) {
        H(k, k - 1) = -H(k, k - 1);
      }
      p = p + s;
      f.x = p / s;
      f.y = q / s;
      f.zz = r / s;
      f.q = q = q / p;
      f.r = r = r / p;
      rows_now(h, ld, k, last, f, notlast);
      columns_now(h, ld, k, first, std::min(en, k + 3), f, notlast);
    }
    const Window<T> w{refl, k0, k1 - k0 + 1, k1 == na};
    for (int j = last + 1; j <= row_end; ++j) rows_of_column(h + j * ld, w);
    columns_of_rows(h + k0 * ld, ld, col_start, first - 1, w);
    if (Vectors) columns_of_rows(z + k0 * ldz, ldz, low, igh, w);
  }
}

template void double_qr_step<false, double>(double*, int64_t, int, int, int, int, int, int,
                                            double, double, double, double*, int64_t);
template void double_qr_step<true, double>(double*, int64_t, int, int, int, int, int, int,
                                           double, double, double, double*, int64_t);
template void double_qr_step<false, long double>(long double*, int64_t, int, int, int, int, int,
                                                 int, long double, long double, long double,
                                                 long double*, int64_t);
template void double_qr_step<true, long double>(long double*, int64_t, int, int, int, int, int,
                                                int, long double, long double, long double,
                                                long double*, int64_t);

}  // namespace eigen_detail
