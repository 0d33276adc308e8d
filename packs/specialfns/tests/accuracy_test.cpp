// Accuracy of the kernels against the reference values of testsupport/reference/
// specialfns_values.inc (computed independently at 120 to 400 digits, see
// make_specialfns_reference.py there): points in every
// region where the algorithms switch. Each test records its worst relative error.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <sstream>

#include "testsupport/reference/specialfns_cases.h"
#include "special_fixture.h"
#include "specialfns/kernels.h"

namespace {

using specialfns::ld;
using specialfns_test::rel_error;
using specialfns_test::Worst;

using namespace specialfns_reference;

// Named tolerances (relative error). Each is the worst error measured on its table, rounded
// up, with the cause where it is larger than a few units of 2^-53 (1.1e-16).
// Complex Gamma: Stirling's series stops at its w^-9 term at w = x + 11 (its next term is
// 4e-15 at x = 0.5).
constexpr double COMPLEX_GAMMA_TOL = 1e-14;
constexpr double REAL_GAMMA_TOL = 4e-16;
// Near the zeros at 1 and 2 the error is absolute: a few units of 1e-19.
constexpr double LN_GAMMA_TOL = 5e-16;
constexpr double LN_GAMMA_ABS = 1e-18;
constexpr double INCOMPLETE_GAMMA_TOL = 4e-16;
constexpr double UPPER_GAMMA_TOL = 4e-16;
// The prefactor is e^s with s built from log-Gamma values up to ln Gamma(a + b), whose
// rounding in extended precision is about 1e-15 of e^s at a + b = 2000.
constexpr double IBETA_TOL = 1e-15;
constexpr double FHYPER_TOL = 4e-16;
// The power series in extended precision, which loses the factor of its largest term over
// the sum (e^10 at x = -5).
constexpr double MHYPER_TOL = 2e-15;
// Large negative x: the asymptotic form, whose 2F0 series stop at their smallest term.
constexpr double MHYPER_ASYMPTOTIC_TOL = 1e-11;
constexpr double ASYMPTOTIC_BELOW = -20;
// Kummer's transformation for x < 0, its series summed with as many bits as its first terms
// cancel.
constexpr double MHYPER_NEGATIVE_TOL = 2e-16;
constexpr double KELVIN_TOL = 4e-16;
constexpr double SPHERICAL_TOL = 4e-16;
constexpr double AIRY_TOL = 4e-16;

class Accuracy : public ::testing::Test {
 protected:
  void SetUp() override { std::feclearexcept(FE_ALL_EXCEPT); }
  void TearDown() override { std::feclearexcept(FE_ALL_EXCEPT); }
  static void record(const char* name, const Worst& w) {
    std::ostringstream s;
    s << w.error << " at " << w.where;
    ::testing::Test::RecordProperty(name, s.str());
    std::printf("worst relative error of %s: %.3g at %s\n", name, w.error, w.where.c_str());
  }
};

std::string at(std::initializer_list<double> args) {
  std::ostringstream s;
  s.precision(17);
  s << "(";
  const char* sep = "";
  for (double a : args) {
    s << sep << a;
    sep = ", ";
  }
  return s.str() + ")";
}

TEST_F(Accuracy, ComplexGamma) {
  Worst w;
  for (const GammaCase& c : GAMMA_CASES) {
    const scalar_val g = specialfns::complexGamma({c.x, c.y});
    // Complex results are judged by the error relative to |Gamma|.
    const long double mag = std::hypot(c.re, c.im);
    const double e = c.im == 0 && c.y == 0
                         ? rel_error(g.rp, c.re)
                         : static_cast<double>(std::hypot(g.rp - c.re, g.ip - c.im) / mag);
    w.note(e, at({c.x, c.y}));
    EXPECT_LE(e, COMPLEX_GAMMA_TOL) << at({c.x, c.y}) << " = " << g.rp << " + " << g.ip << "i";
    if (c.y == 0) {
      EXPECT_EQ(g.ip, 0.0);
    }
  }
  record("complexGamma", w);
}

TEST_F(Accuracy, RealGamma) {
  Worst w;
  for (const RealCase& c : REAL_GAMMA_CASES) {
    const double g = static_cast<double>(specialfns::realGamma(c.x));
    const double e = rel_error(g, c.value);
    w.note(e, at({c.x}));
    EXPECT_LE(e, REAL_GAMMA_TOL) << at({c.x}) << " = " << g;
  }
  record("realGamma", w);
}

TEST_F(Accuracy, LnGamma) {
  Worst w;
  for (const RealCase& c : LN_GAMMA_CASES) {
    ld v = 0;
    ASSERT_EQ(specialfns::lnGammaReal(c.x, &v), nullptr) << c.x;
    const double got = static_cast<double>(v);
    const double e = rel_error(got, c.value);
    w.note(e, at({c.x}));
    EXPECT_TRUE(e <= LN_GAMMA_TOL || std::fabs(got - c.value) <= LN_GAMMA_ABS)
        << at({c.x}) << " = " << got << " (relative error " << e << ")";
  }
  record("lnGammaReal", w);
}

TEST_F(Accuracy, LowerIncompleteGamma) {
  Worst w;
  for (const PairCase& c : LOWER_GAMMA_CASES) {
    ld p = 0;
    ASSERT_EQ(specialfns::lowerGammaRatio(c.a, c.x, &p), nullptr);
    const double e = rel_error(static_cast<double>(p), c.value);
    w.note(e, at({c.a, c.x}));
    EXPECT_LE(e, INCOMPLETE_GAMMA_TOL) << at({c.a, c.x}) << " = " << static_cast<double>(p);
  }
  record("igamma", w);
}

TEST_F(Accuracy, UpperIncompleteGamma) {
  Worst w;
  for (const PairCase& c : UPPER_GAMMA_CASES) {
    const double g = static_cast<double>(specialfns::upperGamma(c.a, c.x));
    const double e = rel_error(g, c.value);
    w.note(e, at({c.a, c.x}));
    EXPECT_LE(e, UPPER_GAMMA_TOL) << at({c.a, c.x}) << " = " << g;
  }
  record("upper Gamma", w);
}

TEST_F(Accuracy, IncompleteBeta) {
  Worst w;
  for (const TripleCase& c : IBETA_CASES) {
    ld v = 0;
    ASSERT_EQ(specialfns::betaRatio(c.p, c.q, c.r, &v), nullptr) << at({c.p, c.q, c.r});
    const double e = rel_error(static_cast<double>(v), c.value);
    w.note(e, at({c.p, c.q, c.r}));
    EXPECT_LE(e, IBETA_TOL) << at({c.p, c.q, c.r}) << " = " << static_cast<double>(v);
  }
  record("ibeta", w);
}

TEST_F(Accuracy, GaussHypergeometric) {
  Worst w;
  for (const QuadCase& c : FHYPER_CASES) {
    ld v = 0;
    const char* failure = specialfns::gaussHyperKernel(c.a, c.b, c.c, c.x, 0, &v);
    ASSERT_EQ(failure, nullptr) << at({c.a, c.b, c.c, c.x});
    const double e = rel_error(static_cast<double>(v), c.value);
    w.note(e, at({c.a, c.b, c.c, c.x}));
    EXPECT_LE(e, FHYPER_TOL) << at({c.a, c.b, c.c, c.x}) << " = " << static_cast<double>(v);
  }
  record("fhyper", w);
}

TEST_F(Accuracy, ConfluentHypergeometric) {
  Worst w;
  for (const TripleCase& c : MHYPER_CASES) {
    ld v = 0;
    ASSERT_EQ(specialfns::kummerFunction(c.p, c.q, c.r, &v), nullptr) << at({c.p, c.q, c.r});
    const double e = rel_error(static_cast<double>(v), c.value);
    w.note(e, at({c.p, c.q, c.r}));
    EXPECT_LE(e, c.r < ASYMPTOTIC_BELOW ? MHYPER_ASYMPTOTIC_TOL : MHYPER_TOL)
        << at({c.p, c.q, c.r}) << " = " << static_cast<double>(v);
  }
  record("mhyper", w);
}

// x from -21 to -1000 with a up to 60 and b - a a whole number <= 0 among them (the
// asymptotic form answered "overflow" from x = -65 and wrong values for large a).
TEST_F(Accuracy, ConfluentHypergeometricNegativeArguments) {
  Worst w;
  for (const TripleCase& c : MHYPER_NEGATIVE_CASES) {
    ld v = 0;
    ASSERT_EQ(specialfns::kummerFunction(c.p, c.q, c.r, &v), nullptr) << at({c.p, c.q, c.r});
    const double e = rel_error(static_cast<double>(v), c.value);
    w.note(e, at({c.p, c.q, c.r}));
    EXPECT_LE(e, MHYPER_NEGATIVE_TOL) << at({c.p, c.q, c.r}) << " = " << static_cast<double>(v);
  }
  record("mhyper, x <= -21", w);
}

TEST_F(Accuracy, Kelvin) {
  Worst w;
  for (const KelvinCase& c : KELVIN_CASES) {
    ld r = 0, i = 0;
    ASSERT_EQ(specialfns::berKernel(c.n, c.x, &r), nullptr);
    ASSERT_EQ(specialfns::beiKernel(c.n, c.x, &i), nullptr);
    // ber and bei are the parts of one complex function: judged against its modulus.
    const long double mag = std::hypot(c.ber, c.bei);
    const double er = rel_error(static_cast<double>(r), c.ber) * double(std::fabs(c.ber) / mag);
    const double ei = rel_error(static_cast<double>(i), c.bei) * double(std::fabs(c.bei) / mag);
    w.note(er, "ber" + at({double(c.n), c.x}));
    w.note(ei, "bei" + at({double(c.n), c.x}));
    EXPECT_LE(er, KELVIN_TOL) << "ber" << at({double(c.n), c.x}) << " = " << double(r);
    EXPECT_LE(ei, KELVIN_TOL) << "bei" << at({double(c.n), c.x}) << " = " << double(i);
  }
  record("ber, bei", w);
}

TEST_F(Accuracy, SphericalBessel) {
  Worst wj, wy;
  for (const SphericalCase& c : JS_CASES) {
    ld v = 0;
    ASSERT_EQ(specialfns::jsKernel(c.n, c.x, &v), nullptr) << at({double(c.n), c.x});
    const double e = rel_error(static_cast<double>(v), c.value);
    wj.note(e, at({double(c.n), c.x}));
    EXPECT_LE(e, SPHERICAL_TOL) << "js" << at({double(c.n), c.x}) << " = " << double(v);
  }
  for (const SphericalCase& c : YS_CASES) {
    ld v = 0;
    ASSERT_EQ(specialfns::ysKernel(c.n, c.x, &v), nullptr) << at({double(c.n), c.x});
    const double e = rel_error(static_cast<double>(v), c.value);
    wy.note(e, at({double(c.n), c.x}));
    EXPECT_LE(e, SPHERICAL_TOL) << "ys" << at({double(c.n), c.x}) << " = " << double(v);
  }
  record("js", wj);
  record("ys", wy);
}

TEST_F(Accuracy, Airy) {
  Worst w;
  for (const AiryCase& c : AIRY_CASES) {
    ld ai = 0, bi = 0;
    ASSERT_EQ(specialfns::airyPair(c.x, &ai, &bi), nullptr) << c.x;
    const double ea = rel_error(static_cast<double>(ai), c.ai);
    const double eb = rel_error(static_cast<double>(bi), c.bi);
    w.note(ea, "Ai" + at({c.x}));
    w.note(eb, "Bi" + at({c.x}));
    EXPECT_LE(ea, AIRY_TOL) << "Ai" << at({c.x}) << " = " << double(ai);
    EXPECT_LE(eb, AIRY_TOL) << "Bi" << at({c.x}) << " = " << double(bi);
  }
  record("Ai, Bi", w);
}

}  // namespace
