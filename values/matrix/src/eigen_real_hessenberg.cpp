// Reduction of a real matrix to upper Hessenberg form and the accumulated transformations.
#include <cmath>
#include <utility>

#include "eigen_real_kernels.h"

namespace eigen_detail {

// Row operations (row r -= y_r row m) and column operations (column m += y_i column i) are
// applied column by column in an order that reads and writes every element exactly as the
// classical row-by-row order does, so the results are the same to the last bit.
template <class T>
void elmhes(T* a, int64_t ld, int n, int low, int igh, int* pivots, T* y, int* on) {
  for (int m = low + 1; m <= igh - 1; ++m) {
    T* previous = a + (m - 1) * ld;
    T x = 0.0;
    int pivot = m;
    for (int j = m; j <= igh; ++j) {
      if (std::fabs(previous[j]) > std::fabs(x)) {
        x = previous[j];
        pivot = j;
      }
    }
    pivots[m] = pivot;
    if (pivot != m) {
      for (int j = m - 1; j < n; ++j) std::swap(a[pivot + j * ld], a[m + j * ld]);
      T* cp = a + pivot * ld;
      T* cm = a + m * ld;
      for (int j = 0; j <= igh; ++j) std::swap(cp[j], cm[j]);
    }
    if (x == 0.0) continue;

    // Rows whose element in column m-1 is zero take no part in this step.
    int count = 0;
    for (int r = m + 1; r <= igh; ++r) {
      on[r] = previous[r] != 0.0;
      if (!on[r]) continue;
      previous[r] /= x;
      y[r] = previous[r];
      ++count;
    }
    if (count == 0) continue;
    const bool dense = count == igh - m;

    // Row operations on one column for the rows from..to that take part.
    auto rows = [&](T* col, int from, int to) {
      const T amj = col[m];
      if (dense) {
        for (int r = from; r <= to; ++r) col[r] -= y[r] * amj;
      } else {
        for (int r = from; r <= to; ++r)
          if (on[r]) col[r] -= y[r] * amj;
      }
    };

    T* cm = a + m * ld;
    for (int i = m + 1; i <= igh; ++i) {
      T* ci = a + i * ld;
      rows(ci, m + 1, i);
      if (on[i]) {
        const T yi = y[i];
        cm[i] -= yi * cm[m];
        for (int r = 0; r <= igh; ++r) cm[r] += yi * ci[r];
      }
      rows(ci, i + 1, igh);
    }
    for (int j = igh + 1; j < n; ++j) rows(a + j * ld, m + 1, igh);
  }
}

template <class T>
void eltran(const T* a, int64_t lda, int n, int low, int igh, const int* pivots, T* z,
            int64_t ldz) {
  for (int j = 0; j < n; ++j) {
    T* col = z + j * ldz;
    for (int i = 0; i < n; ++i) col[i] = 0.0;
    col[j] = 1.0;
  }
  for (int mp = igh - 1; mp >= low + 1; --mp) {
    T* zc = z + mp * ldz;
    const T* ac = a + (mp - 1) * lda;
    for (int i = mp + 1; i <= igh; ++i) zc[i] = ac[i];
    const int i = pivots[mp];
    if (i == mp) continue;
    for (int j = mp; j <= igh; ++j) {
      z[mp + j * ldz] = z[i + j * ldz];
      z[i + j * ldz] = 0.0;
    }
    z[i + mp * ldz] = 1.0;
  }
}

template void elmhes(double*, int64_t, int, int, int, int*, double*, int*);
template void elmhes(long double*, int64_t, int, int, int, int*, long double*, int*);
template void eltran(const double*, int64_t, int, int, int, const int*, double*, int64_t);
template void eltran(const long double*, int64_t, int, int, int, const int*, long double*,
                     int64_t);

}  // namespace eigen_detail
