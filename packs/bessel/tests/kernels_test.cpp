// The kernels' order rules: reflections of negative orders, the real-axis shortcuts, which
// imaginary parts are cleared, the spherical functions and the complex helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "kernels.h"
#include "valuehelpers/structured_exceptions.h"

namespace {

using namespace bessel;
using namespace bessel::kernels;

constexpr double kPi = 3.141592653589793;

scalar_val call(Kernel2 k, double a, scalar_val z) {
  scalar_val out{};
  k(out, {a, 0.0}, z);
  return out;
}
scalar_val call(Kernel1 k, scalar_val z) {
  scalar_val out{};
  k(out, z);
  return out;
}
std::string thrown(Kernel2 k, scalar_val a, scalar_val z) {
  try {
    scalar_val out{};
    k(out, a, z);
  } catch (const char* key) {
    return key;
  }
  return "(none)";
}
std::string thrown(Kernel1 k, scalar_val z) {
  try {
    scalar_val out{};
    k(out, z);
  } catch (const char* key) {
    return key;
  }
  return "(none)";
}

std::complex<double> c(const scalar_val& v) { return {v.rp, v.ip}; }

void expect_close(const scalar_val& got, std::complex<double> want, double tol = 1e-14) {
  EXPECT_LE(std::abs(c(got) - want), tol * std::max(1.0, std::abs(want)))
      << got.rp << " + " << got.ip << "i against " << want;
}

const scalar_val kZ{1.7, 0.9};

TEST(Kernels, RealShortcutsUseTheCLibrary) {
  EXPECT_EQ(call(Jn, 3, {-2, 0}).rp, -::jn(3, 2.0));
  EXPECT_EQ(call(Jn, 2, {-2, 0}).rp, ::jn(2, 2.0));
  EXPECT_EQ(call(Jn, 2, {-2, 0}).ip, 0.0);
  EXPECT_EQ(call(Jn, 0, {5, 0}).rp, ::j0(5.0));
  EXPECT_EQ(call(J1, {-5, 0}).rp, ::j1(-5.0));
  EXPECT_EQ(call(Yn, 4, {3, 0}).rp, ::yn(4, 3.0));
  EXPECT_EQ(call(Y0, {3, 0}).rp, ::y0(3.0));
  EXPECT_EQ(thrown(J0, {1e19, 0}), "significance lost");
  EXPECT_EQ(thrown(Jn, {5, 0}, {-1e19, 0}), "significance lost");
  EXPECT_EQ(thrown(Yn, {3, 0}, {1e19, 0}), "significance lost");
  // Off the axis the routine answers, with its own range test.
  EXPECT_EQ(thrown(J0, {1e19, 1}), "LossOfPrecision");
}

TEST(Kernels, ReflectionsOfNegativeOrders) {
  expect_close(call(Jn, -3, kZ), -c(call(Jn, 3, kZ)));
  expect_close(call(Jn, -2, kZ), c(call(Jn, 2, kZ)));
  expect_close(call(Jn, -0.5, kZ), -c(call(Yn, 0.5, kZ)));
  expect_close(call(Jn, -1.5, kZ), c(call(Yn, 1.5, kZ)));
  expect_close(call(Yn, -0.5, kZ), c(call(Jn, 0.5, kZ)));
  expect_close(call(Yn, -1.5, kZ), -c(call(Jn, 1.5, kZ)));
  expect_close(call(Yn, -2, kZ), c(call(Yn, 2, kZ)));
  expect_close(call(Yn, -3, kZ), -c(call(Yn, 3, kZ)));
  // Orders off the half-integers: J(-u) = cos(u pi) J(u) - sin(u pi) Y(u), Y(-u) = sin(u pi) J(u)
  // + cos(u pi) Y(u).
  const double u = 1.3;
  expect_close(call(Jn, -u, kZ), std::cos(u * kPi) * c(call(Jn, u, kZ)) - std::sin(u * kPi) * c(call(Yn, u, kZ)));
  expect_close(call(Yn, -u, kZ), std::sin(u * kPi) * c(call(Jn, u, kZ)) + std::cos(u * kPi) * c(call(Yn, u, kZ)));
  expect_close(call(In, -2, kZ), c(call(In, 2, kZ)));
  expect_close(call(In, -0.5, kZ), c(call(In, 0.5, kZ)) + 2 / kPi * c(call(Kn, 0.5, kZ)));
  expect_close(call(Kn, -0.5, kZ), c(call(Kn, 0.5, kZ)));
  const double v = 1.3;
  expect_close(call(H1, -v, kZ), std::exp(std::complex<double>(0, v * kPi)) * c(call(H1, v, kZ)));
  expect_close(call(H2, -v, kZ), std::exp(std::complex<double>(0, -v * kPi)) * c(call(H2, v, kZ)));
  expect_close(call(EH1, -v, kZ),
               std::exp(std::complex<double>(0, v * kPi)) * c(call(EH1, v, kZ)));
  // Y of -v with 2v = 3 mod 4 at exactly 0 is a singularity; -1/2 gives J(1/2, 0) = 0.
  EXPECT_EQ(thrown(Yn, {-1.5, 0}, {0, 0}), "singularity");
  EXPECT_EQ(c(call(Yn, -0.5, {0, 0})), std::complex<double>(0, 0));
}

// Orders so small that they are subnormal doubles give the values of order 0 (references:
// mpmath at order 0; the difference is of the size of the order).
TEST(Kernels, SubnormalOrdersGiveTheValuesOfOrderZero) {
  struct Want {
    Kernel2 kernel;
    const char* name;
    scalar_val z;
    std::complex<double> value;
  };
  const scalar_val one{1, 0};
  const Want wants[] = {
      {Yn, "Yn", one, {0.08825696421567696, 0}},
      {Kn, "Kn", one, {0.42102443824070834, 0}},
      {EKn, "EKn", one, {1.144463079806895, 0}},
      {H1, "H1", one, {0.7651976865579666, 0.08825696421567696}},
      {H2, "H2", one, {0.7651976865579666, -0.08825696421567696}},
      {Yn, "Yn", kZ, {0.7041525998721545, 0.23861730336948522}},
      {Kn, "Kn", kZ, {0.06819781181461934, -0.1415331214579221}},
      {H1, "H1", kZ, {0.18319730954090416, 0.1324268520818118}},
      {H2, "H2", kZ, {0.6604319162798746, -1.2758783476624973}},
      {EKn, "EKn", kZ, {0.8389324821407476, -0.18916439315364356}},
  };
  for (const double order : {4.9406564584124654e-324, 1e-315, 1e-310, 2.2250738585072014e-308, 1e-200})
    for (const Want& w : wants) {
      SCOPED_TRACE(std::string(w.name) + " of order " + std::to_string(std::log10(order)));
      expect_close(call(w.kernel, order, w.z), w.value, 1e-13);
    }
}

TEST(Kernels, ScaledFormsDoNotReduceTheOrder) {
  EXPECT_EQ(thrown(EIn, {-1, 0}, kZ), "domain error");
  EXPECT_EQ(thrown(EJn, {-1, 0}, kZ), "domain error");
  EXPECT_EQ(thrown(EKn, {-0.5, 0}, kZ), "domain error");
  EXPECT_EQ(thrown(Jn, {1, 1}, kZ), "1.must be real");
  EXPECT_EQ(thrown(EH2, {2, -1}, kZ), "1.must be real");
}

TEST(Kernels, ImaginaryPartsClearedOnlyWhereTheFunctionIsReal) {
  EXPECT_EQ(call(Ai, {2.5, 0}).ip, 0.0);
  EXPECT_EQ(call(Bi, {-2.5, 0}).ip, 0.0);
  EXPECT_EQ(call(K0, {1, 0}).ip, 0.0);
  EXPECT_NE(call(Kn, 0, {-1, 0}).ip, 0.0);
  const scalar_val y0 = call(Y0, {-1, 0});
  expect_close(y0, {0.088256964215677, 1.53039537311593}, 1e-13);
  // A fractional order on the negative axis has a complex value (kept, not cleared).
  expect_close(call(Jn, 0.5, {-2, 0}), {0.0, 0.513016136561828}, 1e-13);
  expect_close(call(In, 0.5, {-2, 0}), {0.0, 2.04623686308905}, 1e-13);
  EXPECT_EQ(call(Jn, 0.5, {2, 0}).ip, 0.0);
  // The scaled Ai on the negative axis carries the complex factor exp(zeta).
  expect_close(call(EAi, {-1.5, 0}), {0.15746932646744582, -0.4367351385049994}, 1e-13);
  EXPECT_EQ(call(EBi, {-1.5, 0}).ip, 0.0);
}

TEST(Kernels, ZeroArguments) {
  EXPECT_EQ(thrown(Y0, {0, 0}), "domain error");
  EXPECT_EQ(thrown(Y1, {0, 0}), "domain error");
  EXPECT_EQ(thrown(K0, {0, 0}), "domain error");
  EXPECT_EQ(thrown(H1, {0.5, 0}, {0, 0}), "domain error");
  EXPECT_EQ(call(Yn, 2, {0, 0}).rp, ::yn(2, 0.0));
  EXPECT_EQ(c(call(js, 0, {0, 0})), std::complex<double>(1, 0));
  EXPECT_EQ(c(call(js, 2, {0, 0})), std::complex<double>(0, 0));
  EXPECT_EQ(c(call(js, 0, {1e-305, 0})), std::complex<double>(1, 0));
  EXPECT_EQ(thrown(ys, {0, 0}, {0, 0}), "domain error");
}

TEST(Kernels, SphericalFunctions) {
  const double x = 2.0;
  expect_close(call(js, 0, {x, 0}), std::sin(x) / x);
  expect_close(call(js, 1, {x, 0}), std::sin(x) / (x * x) - std::cos(x) / x);
  expect_close(call(ys, 0, {x, 0}), -std::cos(x) / x);
}

TEST(Kernels, ComplexHelpers) {
  EXPECT_EQ(c(cplx_div({0, 1}, {0, 0})), std::complex<double>(0, INFINITY));
  EXPECT_EQ(c(cplx_div({0, 0}, {0, 0})), std::complex<double>(0, 0));
  EXPECT_EQ(c(cplx_div({1, 2}, {0, 2})), std::complex<double>(1, -0.5));
  expect_close(cplx_div({1, 2}, {3, 4}), std::complex<double>(1, 2) / std::complex<double>(3, 4));
  expect_close(cplx_div({1, 2}, {3, -7}), std::complex<double>(1, 2) / std::complex<double>(3, -7));
  EXPECT_EQ(c(cplx_sqrt({-4, 0})), std::complex<double>(0, 2));
  expect_close(cplx_sqrt({-3, -4}), std::sqrt(std::complex<double>(-3, -4)));
  expect_close(cplx_sqrt({0, -8}), std::complex<double>(2, -2));
  EXPECT_EQ(cplx_abs({3, 4}), 5.0);
  EXPECT_THROW(cplx_abs({1.5e308, 1.5e308}), SE_FPEOverflow_Exception);
}

TEST(Kernels, NaNOrdersAreDomainErrors) {
  // The reflections of negative orders would recurse on a NaN order for ever.
  const double nan = std::nan("");
  for (const Kernel2 k : {Jn, EJn, Yn, EYn, In, EIn, Kn, EKn, js, ys, H1, H2, EH1, EH2}) {
    EXPECT_EQ(thrown(k, {nan, 0.0}, {1.5, 0.0}), "domain error");
    EXPECT_EQ(thrown(k, {nan, 0.0}, {-2.0, 0.5}), "domain error");
  }
}

TEST(Kernels, FlagsBecomeKeys) {
  const struct {
    int ierr;
    const char* key;
  } cases[] = {{1, "domain error"}, {2, "overflow"}, {4, "LossOfPrecision"},
               {5, "could not compute"}};
  for (const auto& k : cases) {
    try {
      ierr_to_error(k.ierr);
      ADD_FAILURE() << k.ierr;
    } catch (const char* key) {
      EXPECT_STREQ(key, k.key);
    }
  }
  EXPECT_NO_THROW(ierr_to_error(0));
  EXPECT_NO_THROW(ierr_to_error(3));
}

}  // namespace
