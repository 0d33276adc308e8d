// The three-term recurrences at a real point, with whole non-negative orders. Sums run in
// extended precision; the caller stores the result to double.
#pragma once

#include <cstdint>

namespace polynomials {

using ld = long double;

ld hermite(int64_t k, ld x);
ld jacobi(int64_t k, ld alpha, ld beta, ld x);
ld laguerre(int64_t k, ld x);
ld legendre(int64_t k, ld x);
ld chebyshev_t(int64_t k, ld x);
ld chebyshev_u(int64_t k, ld x);

}  // namespace polynomials
