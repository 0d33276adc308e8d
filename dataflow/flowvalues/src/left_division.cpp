// a \ b for a square a, solved by the matrix kernels' complex LU with partial pivoting.
#include <cmath>
#include <vector>

#include "flowvalues/value.h"
#include "flowvalues/value_codes.h"
#include "matrixkernels/complex_lu_factor.h"
#include "value_math.h"

namespace flowvalues::detail {

int left_divide(const CValue* a, const CValue* b, CValue** result) {
  const long n = a->getRows();
  if (n != a->getCols()) return kMatrixNotSquare;
  if (b->getRows() != n) return kDivideMismatch;
  const long m = b->getCols();
  const auto nn = static_cast<size_t>(n) * static_cast<size_t>(n);
  // The kernels work column by column.
  std::vector<double> re(nn), im(nn), scales(static_cast<size_t>(n)), pivots(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i)
    for (long j = 0; j < n; ++j) {
      re[static_cast<size_t>(j * n + i)] = a->getReElement(i * n + j);
      im[static_cast<size_t>(j * n + i)] = a->getImElement(i * n + j);
    }
  double parity = 1.0;
  matrixlib_detail::ComplexLuRules rules;
  if (matrixlib_detail::factor_complex(re.data(), im.data(), n, n, scales.data(), pivots.data(),
                                       parity, rules))
    return kSingular;
  const bool complex = a->isComplex() || b->isComplex();
  CValue* x = make(n, m, complex);
  if (!x) return kOutOfMemory;
  std::vector<double> br(static_cast<size_t>(n)), bi(static_cast<size_t>(n));
  for (long j = 0; j < m; ++j) {
    for (long i = 0; i < n; ++i) {
      br[static_cast<size_t>(i)] = b->getReElement(i * m + j);
      bi[static_cast<size_t>(i)] = b->getImElement(i * m + j);
    }
    matrixlib_detail::solve_factored_complex(re.data(), im.data(), n, n, pivots.data(), 0,
                                             br.data(), bi.data());
    for (long i = 0; i < n; ++i) {
      x->re()[i * m + j] = br[static_cast<size_t>(i)];
      if (complex) x->im()[i * m + j] = bi[static_cast<size_t>(i)];
    }
  }
  *result = x;
  return 0;
}

}  // namespace flowvalues::detail
