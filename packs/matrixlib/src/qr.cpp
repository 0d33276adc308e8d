// QR decomposition by Givens rotations.
//
// The rotations that clear one column of R are found on that column first and then applied,
// in the same order, down each later column of R and to column pairs of Q, which is kept as
// the transpose of the accumulated row rotations. Every element sees the same arithmetic as
// rotating whole rows, with the loops running down the column-major planes.
#include "matrixlib/qr.h"

#include <cmath>
#include <cstdint>

#include "matrixkernels/matrix_values.h"
#include "values/message_keys.h"

using namespace matrixlib_detail;

namespace {

constexpr double MACHINE_EPSILON = 2.220446049250313e-16;  // 2^-52

// (x, y) <- (c x + s y, -s x + c y) element by element over n pairs.
inline void rotate(double c, double s, double* x, double* y, int64_t n) {
  for (int64_t k = 0; k < n; ++k) {
    const double e = x[k];
    const double f = y[k];
    x[k] = c * e + s * f;
    y[k] = -s * e + c * f;
  }
}

// The rotations of one column: pair k acts on rows (first - k - 1, first - k), 0-based.
struct Sweep {
  double* c;
  double* s;
  int first;  // the lower row of the first pair
  int count;

  // Applies the sweep down one column.
  void apply_down(double* column) const {
    for (int k = 0; k < count; ++k) {
      const int lower = first - k;
      const double e = column[lower - 1];
      const double f = column[lower];
      column[lower - 1] = c[k] * e + s[k] * f;
      column[lower] = -s[k] * e + c[k] * f;
    }
  }
};

}  // namespace

void givens_rotation(double a, double b, double& c, double& s) {
  if (b == 0) {
    c = 1;
    s = 0;
  } else if (std::fabs(b) > std::fabs(a)) {
    const double r = a / b;
    s = 1 / std::sqrt(1 + r * r);
    c = s * r;
  } else {
    const double r = b / a;
    c = 1 / std::sqrt(1 + r * r);
    s = c * r;
  }
}

const char* apply_givens_rows(double c, double s, int i, int k, aMatrix* m) {
  const int rows = m->rows();
  if (i < 1 || k < 1 || i > rows || k > rows) return keys::ERR_ZORVE_5;
  double* plane = m->data.rvp;
  if (plane == nullptr) return nullptr;
  const int64_t ld = m->_anr;
  for (int64_t j = 0; j < m->cols(); ++j) {
    double* column = plane + j * ld;
    rotate(c, s, column + (i - 1), column + (k - 1), 1);
  }
  return nullptr;
}

const char* givens_qr(XfnCallContext* ctx, aMatrix* a, aMatrix** q, aMatrix** r) {
  const int m = a->rows();
  const int n = a->cols();
  aMatrix* rm = nullptr;
  if (const char* key = real_copy(ctx, a, rm)) return key;
  aMatrix* qm = new_matrix(ctx->gc, m, m, false);
  auto rotations = work_array(2 * static_cast<int64_t>(m));
  if (qm == nullptr || !rotations) return keys::OUT_OF_MEMORY;
  double* qp = qm->data.rvp;
  for (int64_t k = 0; k < m; ++k) qp[k + k * m] = 1.0;

  double* rp = rm->data.rvp;
  const int64_t ld = rm->_anr;
  int h = 0;  // rows that already hold a pivot
  for (int l = 1; l <= n && h < m; ++l) {
    double* column = rp + (l - 1) * ld;
    double sum = 0.0;
    for (int i = 0; i < m; ++i) sum += column[i] * column[i];
    const double t = std::sqrt(sum);
    if (t == 0) continue;
    const double tol = t * MACHINE_EPSILON * l / std::sqrt(static_cast<double>(m - h));
    bool pivot = std::fabs(column[h]) >= tol;

    Sweep sweep{rotations.get(), rotations.get() + m, m - 1, 0};
    for (int lower = m - 1; lower >= h + 1; --lower) {
      const double x = column[lower - 1];
      const double y = column[lower];
      if (std::fabs(y) >= tol) pivot = true;
      double c = 0;
      double s = 0;
      givens_rotation(x, y, c, s);
      column[lower - 1] = c * x + s * y;
      column[lower] = -s * x + c * y;
      sweep.c[sweep.count] = c;
      sweep.s[sweep.count] = s;
      ++sweep.count;
    }
    // Columns left of l are zero in the rows the sweep touches.
    for (int64_t j = l; j < n; ++j) sweep.apply_down(rp + j * ld);
    for (int k = 0; k < sweep.count; ++k) {
      const int64_t lower = sweep.first - k;
      rotate(sweep.c[k], sweep.s[k], qp + (lower - 1) * m, qp + lower * m, m);
    }

    if (pivot) ++h;
    for (int i = h; i < m; ++i) column[i] = 0.0;
  }
  *q = qm;
  *r = rm;
  return nullptr;
}
