// Every polynomial against values from its explicit sum (data/make_polynomials_reference.py),
// orders 0 to 100, points inside and outside [-1, 1].
#include <cmath>

#include "polynomials_fixture.h"

namespace polynomials_test {
namespace {

struct Reference {
  const char* family;
  int n;
  double alpha, beta, x, value, scale;
};
const Reference kReference[] = {
#include "data/polynomials_reference.inc"
};

// The recurrence's rounding error is bounded by the size of its terms times the number of
// steps; its sums run in extended precision (64-bit significand), so 4 ulps of extended per step
// with the result rounded to double once.
constexpr double kExtendedEps = 1.0842021724855044e-19;  // 2^-63
constexpr double kDoubleEps = 2.220446049250313e-16;     // 2^-52

TEST_F(PolynomialsTest, MatchReferenceValues) {
  int failures = 0;
  for (const Reference& r : kReference) {
    Anyval* got = r.family == std::string("Jac")
                      ? call("Jac", {number(r.n), number(r.alpha), number(r.beta), number(r.x)})
                      : call(r.family, {number(r.n), number(r.x)});
    const double allowed = kDoubleEps * std::fabs(r.value) + 4 * (r.n + 1) * kExtendedEps * r.scale * 16;
    const double v = real_of(got);
    if (!(std::fabs(v - r.value) <= allowed) && ++failures <= 20)
      ADD_FAILURE() << r.family << "(" << r.n << ", " << r.alpha << ", " << r.beta << ", " << r.x
                    << ") = " << v << ", want " << r.value << " within " << allowed << " "
                    << error_of(got);
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace polynomials_test
