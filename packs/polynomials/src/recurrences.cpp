#include "recurrences.h"

namespace polynomials {

ld hermite(int64_t k, ld x) {
  if (k == 0) return 1;
  ld p0 = 1, p1 = 2 * x;
  for (int64_t i = 2; i <= k; ++i) {
    const ld p = 2 * (x * p1 - static_cast<ld>(i - 1) * p0);
    p0 = p1;
    p1 = p;
  }
  return p1;
}

ld jacobi(int64_t k, ld alpha, ld beta, ld x) {
  if (k == 0) return 1;
  ld p0 = 1, p1 = ((alpha - beta) + (alpha + beta + 2) * x) / 2;
  const ld ab2 = alpha * alpha - beta * beta;
  for (int64_t i = 2; i <= k; ++i) {
    const ld n = static_cast<ld>(i);
    const ld m = 2 * n + alpha + beta;
    const ld p = ((m - 1) * (m * (m - 2) * x + ab2) * p1 / 2 -
                  m * (n + alpha - 1) * (n + beta - 1) * p0) /
                 ((m - 2) * n * (m - n));
    p0 = p1;
    p1 = p;
  }
  return p1;
}

ld laguerre(int64_t k, ld x) {
  if (k == 0) return 1;
  ld p0 = 1, p1 = 1 - x;
  for (int64_t i = 2; i <= k; ++i) {
    const ld p = (p0 - p1 - x * p1) / static_cast<ld>(i) + (2 * p1 - p0);
    p0 = p1;
    p1 = p;
  }
  return p1;
}

ld legendre(int64_t k, ld x) {
  if (k == 0) return 1;
  if (k == 1) return x;
  if (k == 2) return (3 * x * x - 1) / 2;
  // On |x|, the sign restored at the end: the recurrence keeps its terms positive longer.
  const ld c = x > 0 ? x : -x;
  ld p0 = 1, p1 = c;
  for (int64_t i = 2; i <= k; ++i) {
    const ld f = c * p1 - p0;
    const ld p = c * p1 + f - f / static_cast<ld>(i);
    p0 = p1;
    p1 = p;
  }
  return x <= 0 && (k & 1) ? -p1 : p1;
}

namespace {

// T or U on |x| from the first term t1, negated for x < 0 and odd k.
ld chebyshev(int64_t k, ld x, ld t1_of_c) {
  const ld c = x < 0 ? -x : x;
  ld p0 = 1, p1 = t1_of_c;
  for (int64_t i = 2; i <= k; ++i) {
    const ld p = 2 * c * p1 - p0;
    p0 = p1;
    p1 = p;
  }
  return x < 0 && (k & 1) ? -p1 : p1;
}

}  // namespace

ld chebyshev_t(int64_t k, ld x) {
  if (k == 0 || x == 1) return 1;
  if (x == -1) return (k & 1) ? -1 : 1;
  if (k == 1) return x;
  return chebyshev(k, x, x < 0 ? -x : x);
}

ld chebyshev_u(int64_t k, ld x) {
  if (k == 0) return 1;
  const ld k1 = static_cast<ld>(k) + 1;
  if (x == 1) return k1;
  if (x == -1) return (k & 1) ? -k1 : k1;
  if (k == 1) return 2 * x;
  return chebyshev(k, x, 2 * (x < 0 ? -x : x));
}

}  // namespace polynomials
