// The 1-norm, the infinity norm and the Euclidean norm: sums over columns, rows or all
// elements, for real and complex matrices. An absent plane reads as zeros.
#include <cmath>
#include <cstdint>

#include "matrixkernels/matrix_values.h"
#include "matrixlib/norms.h"
#include "values/message_keys.h"


namespace {

// Modulus of (re, im) without squaring the larger part.
inline double modulus(double re, double im) {
  if (re == 0.0 || im == 0.0) return std::fabs(re) + std::fabs(im);
  const double ar = std::fabs(re);
  const double ai = std::fabs(im);
  if (ar > ai) {
    const double q = im / re;
    return ar * std::sqrt(q * q + 1.0);
  }
  const double q = re / im;
  return std::sqrt(q * q + 1.0) * ai;
}

// The modulus of element k of a column, by which planes are present.
struct RealOnly {
  const double* re;
  double operator()(int64_t k) const { return std::fabs(re[k]); }
};
struct ImagOnly {
  const double* im;
  double operator()(int64_t k) const { return std::fabs(im[k]); }
};
struct BothPlanes {
  const double* re;
  const double* im;
  double operator()(int64_t k) const { return modulus(re[k], im[k]); }
};

// Largest column sum of moduli.
template <class Modulus>
double max_column_sum(const aMatrix* m, Modulus modulus_of) {
  const int n = m->cols();
  const int rows = m->rows();
  double best = 0.0;
  for (int j = 0; j < n; ++j) {
    const int64_t base = static_cast<int64_t>(j) * m->_anr;
    double sum = 0.0;
    for (int i = 0; i < rows; ++i) sum += modulus_of(base + i);
    if (sum > best) best = sum;
  }
  return best;
}

// Largest row sum of moduli; each row is summed in column order.
template <class Modulus>
const char* max_row_sum(const aMatrix* m, Modulus modulus_of, double& out) {
  const int n = m->cols();
  const int rows = m->rows();
  auto sums = matrixlib_detail::work_array(rows);
  if (!sums) return keys::OUT_OF_MEMORY;
  for (int i = 0; i < rows; ++i) sums[i] = 0.0;
  for (int j = 0; j < n; ++j) {
    const int64_t base = static_cast<int64_t>(j) * m->_anr;
    for (int i = 0; i < rows; ++i) sums[i] += modulus_of(base + i);
  }
  for (int i = 0; i < rows; ++i)
    if (sums[i] > out) out = sums[i];
  return nullptr;
}

// Runs the sum for the planes present; a matrix without planes has norm 0.
template <class Sum>
const char* by_planes(aMatrix* m, bool complex, Sum sum) {
  const double* re = m->data.rvp;
  const double* im = complex ? m->data.ivp : nullptr;
  if (re && im) return sum(BothPlanes{re, im});
  if (im) return sum(ImagOnly{im});
  if (re) return sum(RealOnly{re});
  return nullptr;
}

const char* column_norm(aMatrix* m, bool complex, double& out) {
  out = 0.0;
  if (m->rows() != m->cols()) return keys::MUST_BE_SQUARE;
  return by_planes(m, complex, [&](auto modulus_of) -> const char* {
    out = max_column_sum(m, modulus_of);
    return nullptr;
  });
}

const char* row_norm(aMatrix* m, bool complex, double& out) {
  out = 0.0;
  if (m->rows() != m->cols()) return keys::MUST_BE_SQUARE;
  return by_planes(m, complex, [&](auto modulus_of) { return max_row_sum(m, modulus_of, out); });
}

const char* euclidean_norm(aMatrix* m, bool complex, double& out) {
  out = 0.0;
  if (m->rows() != m->cols()) return keys::MUST_BE_SQUARE;
  const double* re = m->data.rvp;
  const double* im = complex ? m->data.ivp : nullptr;
  const int n = m->cols();
  const int rows = m->rows();
  // Extended precision holds the squares of any doubles and their sum: no element is lost
  // to underflow or overflows the sum before the root.
  long double sum = 0.0L;
  for (int j = 0; j < n; ++j) {
    const int64_t base = static_cast<int64_t>(j) * m->_anr;
    for (int i = 0; i < rows; ++i) {
      const long double x = re ? re[base + i] : 0.0;
      const long double y = im ? im[base + i] : 0.0;
      sum += x * x + y * y;
    }
  }
  out = static_cast<double>(std::sqrt(sum));
  return nullptr;
}

}  // namespace

const char* norm1_real(XfnCallContext*, aMatrix* m, double& out) {
  return column_norm(m, false, out);
}
const char* norm1_complex(XfnCallContext*, aMatrix* m, double& out) {
  return column_norm(m, true, out);
}
const char* normi_real(XfnCallContext*, aMatrix* m, double& out) { return row_norm(m, false, out); }
const char* normi_complex(XfnCallContext*, aMatrix* m, double& out) {
  return row_norm(m, true, out);
}
const char* norme_real(XfnCallContext*, aMatrix* m, double& out) {
  return euclidean_norm(m, false, out);
}
const char* norme_complex(XfnCallContext*, aMatrix* m, double& out) {
  return euclidean_norm(m, true, out);
}
