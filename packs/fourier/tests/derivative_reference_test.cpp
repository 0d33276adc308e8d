// NthDerivative against mpmath.diff (data/make_derivative_reference.py), orders 1 to 5 at real
// and complex points.
#include <map>

#include "fourier_fixture.h"
#include "gcext/gc_containers.h"

namespace fourier_test {
namespace {

struct Reference {
  const char* function;
  int order;
  double x_re, x_im, d_re, d_im;
};
const Reference kReference[] = {
#include "data/derivative_reference.inc"
};

TEST_F(FourierTest, NthDerivativeMatchesMpmath) {
  const std::map<std::string, std::function<cplx(cplx)>> functions = {
      {"exp_sin", [](cplx z) { return std::exp(std::sin(z)); }},
      {"log_1_plus_sq", [](cplx z) { return std::log(1.0 + z * z); }},
      {"atan", [](cplx z) { return std::atan(z); }},
      {"sqrt_shift", [](cplx z) { return std::sqrt(z + 3.0); }},
  };
  ts::gc_map<std::string, Anyval*> lambdas;
  for (const auto& [name, f] : functions) lambdas[name] = function(f);
  const double tolerance[] = {0, 1e-8, 1e-5, 1e-5, 1e-5, 1e-4};
  int failures = 0;
  for (const Reference& r : kReference) {
    const cplx want(r.d_re, r.d_im);
    const cplx got = number_of(NthDerivative_entry(&ctx_, lambdas.at(r.function), number(r.order), number(r.x_re, r.x_im)));
    // The tolerance bounds the extrapolation's own error estimate; the estimate may be off by a
    // few times that.
    const double allowed = 20 * tolerance[r.order] * std::fmax(1, std::abs(want));
    if (!(std::abs(got - want) <= allowed) && ++failures <= 10)
      ADD_FAILURE() << r.function << " order " << r.order << " at (" << r.x_re << ", " << r.x_im << "): " << got
                    << " want " << want;
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace fourier_test
