// The elementary kernels at hard points (near branch points and poles, |z| near 1, subnormal
// and huge arguments, large powers) against references computed independently at hundreds of
// digits (data/make_elementary_reference.py).
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "data/elementary_reference.h"
#include "ulp_distance.h"
#include "valueops/exp_log.h"
#include "xfn/inverse_trig.h"
#include "valueops/powers.h"
#include "xfn/trig.h"

namespace {

using xfn_reference::ELEMENTARY_CASES;
using xfn_reference::ElementaryCase;
using xfn_test::normwise_ulps;
using xfn_test::ref_complex;

// Normwise distance allowed wherever the result is a normal double: a few extended-precision
// roundings, then one to double.
constexpr double NORMWISE_ULPS = 2;

using Kernel = std::function<void(scalar_val&, const scalar_val&)>;

const std::map<std::string, Kernel>& kernels() {
  static const std::map<std::string, Kernel> table = {
      {"ln", log_kernel},     {"log10", log2_kernel}, {"sqrt", sqrt_kernel},
      {"exp", exp_kernel},    {"asin", asin_kernel},  {"acos", acos_kernel},
      {"atan", atan_kernel},  {"acot", acot_kernel},  {"asec", asec_kernel},
      {"acsc", acsc_kernel},  {"asinh", asinh_kernel}, {"acosh", acosh_kernel},
      {"atanh", atanh_kernel}, {"acoth", acoth_kernel}, {"asech", asech_kernel},
      {"acsch", acsch_kernel}, {"sin", sin_kernel},    {"cos", cos_kernel},
      {"tan", tan_kernel},    {"cot", cot_kernel},    {"sec", sec_kernel},
      {"csc", csc_kernel},    {"sinh", sinh_kernel},  {"cosh", cosh_kernel},
      {"tanh", tanh_kernel},  {"coth", coth_kernel},  {"sech", sech_kernel},
      {"csch", csch_kernel},
  };
  return table;
}

// The kernel a row names; "root N" and "pow N" bind their whole number.
Kernel kernel_for(const std::string& name) {
  if (name.rfind("root ", 0) == 0) {
    const double n = std::atof(name.c_str() + 5);
    return [n](scalar_val& out, const scalar_val& z) { nthroot_kernel(out, {n, 0}, z); };
  }
  if (name.rfind("pow ", 0) == 0) {
    const double n = std::atof(name.c_str() + 4);
    return [n](scalar_val& out, const scalar_val& z) { tspwr(out, z, {n, 0}); };
  }
  return kernels().at(name);
}

TEST(ElementaryAccuracy, HardPointsWithinTwoUlpsNormwise) {
  for (const ElementaryCase& c : ELEMENTARY_CASES) {
    SCOPED_TRACE(std::string(c.function) + "(" + std::to_string(c.x) + ", " +
                 std::to_string(c.y) + ")");
    scalar_val out{NAN, NAN};
    std::feclearexcept(FE_ALL_EXCEPT);
    kernel_for(c.function)(out, {c.x, c.y});
    // No fault that the entry's guard would turn into an error.
    EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID));
    EXPECT_LE(normwise_ulps(out.rp, out.ip, ref_complex(c.re, c.im)), NORMWISE_ULPS)
        << "got " << out.rp << " " << out.ip;
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

// Real results of real arguments take one rounding from extended precision: within one unit.
TEST(ElementaryAccuracy, RealResultsOfRealArgumentsWithinOneUlp) {
  for (const ElementaryCase& c : ELEMENTARY_CASES) {
    if (c.y != 0 || c.im != 0) continue;
    SCOPED_TRACE(std::string(c.function) + "(" + std::to_string(c.x) + ")");
    scalar_val out{NAN, NAN};
    kernel_for(c.function)(out, {c.x, 0});
    EXPECT_LE(xfn_test::ulps(out.rp, c.re), 1) << "got " << out.rp;
    EXPECT_EQ(out.ip, 0);
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(ElementaryAccuracy, NormwiseDistanceFailsForNaN) {
  EXPECT_FALSE(normwise_ulps(NAN, 0, ref_complex(1, 0)) <= NORMWISE_ULPS);
  EXPECT_FALSE(normwise_ulps(1, 0, ref_complex(NAN, 0)) <= NORMWISE_ULPS);
  EXPECT_DOUBLE_EQ(normwise_ulps(1 + 2 * DBL_EPSILON, 0, ref_complex(1, 0)), 2);
}

}  // namespace
