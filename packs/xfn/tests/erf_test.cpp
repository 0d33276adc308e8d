// The error functions: accuracy against high-precision reference values in every region of
// the kernels, the faults, and the entries found by name.
#include "xfn/erf.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "named_entry.h"
#include "ulp_distance.h"

namespace {

using xfn_test::any;
using xfn_test::argno_of;
using xfn_test::key_of;
using xfn_test::ref_complex;
using xfn_test::ulps;

// Reference values: 25 significant digits, evaluated in arbitrary precision at the exact
// double arguments.

// Real arguments: one rounding of a sum that is exact but for about 2^-56 of it.
constexpr double REAL_ULPS = 0.56;
// Complex arguments: near |z| = 6 the asymptotic series stops at a term of about e^-36 of the
// sum and takes erfc(z) - 1 for -erf(z), within about 1e-15 of it; plus the roundings of the
// complex products and quotient.
constexpr double COMPLEX_ULPS = 4;

scalar_val run(void (*kernel)(scalar_val&, const scalar_val&), double re, double im = 0) {
  scalar_val out{NAN, NAN};
  kernel(out, {re, im});
  return out;
}

struct RealCase {
  double x;
  long double erf;
  long double erfc;
};

const RealCase REAL_CASES[] = {
    {1e-300, 1.128379167095512602172316e-300L, 1.0L},
    {1e-10, 1.12837916709551261500173e-10L, 0.9999999998871620832904487L},
    {0.1, 0.1124629160182848984047123L, 0.8875370839817151015952877L},
    {0.5, 0.5204998778130465376827467L, 0.4795001221869534623172533L},
    {1, 0.8427007929497148693412206L, 0.1572992070502851306587794L},
    {1.4, 0.9522851197626487963996232L, 0.04771488023735120360037678L},
    {1.5, 0.9661051464753107270669763L, 0.03389485352468927293302374L},
    {1.5000001, 0.9661051583683378724196609L, 0.03389484163166212758033905L},
    {2, 0.9953222650189527341620693L, 0.004677734981047265837930744L},
    {3, 0.9999779095030014145586272L, 2.209049699858544137277613e-5L},
    {5, 0.999999999998462540205572L, 1.537459794428034850188343e-12L},
    {-0.7, -0.6778011938374184422768582L, 1.677801193837418442276858L},
    {-2.5, -0.9995930479825550410604358L, 1.999593047982555041060436L},
    {10, 1.0L, 2.088487583762544757000786e-45L},
    {26.5, 1.0L, 2.210907664263734275929239e-307L},
    {-6, -0.9999999999999999784802633L, 1.999999999999999978480263L},
};

TEST(ErfKernels, RealArgumentsWithinAnUlp) {
  for (const RealCase& c : REAL_CASES) {
    const scalar_val e = run(Cerf_kernel, c.x);
    const scalar_val f = run(erfc_kernel, c.x);
    EXPECT_LE(ulps(e.rp, c.erf), REAL_ULPS) << "erf(" << c.x << ") = " << e.rp;
    EXPECT_LE(ulps(f.rp, c.erfc), REAL_ULPS) << "erfc(" << c.x << ") = " << f.rp;
    EXPECT_EQ(e.ip, 0.0);
    EXPECT_EQ(f.ip, 0.0);
  }
}

struct ErfCase {
  double x;
  long double erf;
  long double erfc;
};
#include "data/erf_reference.inc"

// Both ends of every piece of the polynomials, and where erf reaches 1 and erfc 0.
TEST(ErfKernels, RealArgumentsAgainstTheReferenceTable) {
  for (const ErfCase& c : ERF_CASES) {
    EXPECT_LE(ulps(run(Cerf_kernel, c.x).rp, c.erf), REAL_ULPS) << "erf(" << c.x << ")";
    EXPECT_LE(ulps(run(erfc_kernel, c.x).rp, c.erfc), REAL_ULPS) << "erfc(" << c.x << ")";
  }
}

TEST(ErfKernels, PublishedValuesAndSymmetry) {
  // Published to 16 digits: within a unit.
  EXPECT_LE(ulps(run(Cerf_kernel, 0.5).rp, 0.5204998778130465L), 1);
  EXPECT_LE(ulps(run(Cerf_kernel, 2).rp, 0.9953222650189527L), 1);
  EXPECT_LE(ulps(run(erfc_kernel, 2).rp, 0.004677734981047266L), 1);
  EXPECT_EQ(run(erfc_kernel, 0).rp, 1.0);
  EXPECT_EQ(run(Cerf_kernel, 0).rp, 0.0);
  EXPECT_EQ(run(Cerf_kernel, -1e-310).rp, -run(Cerf_kernel, 1e-310).rp);
  EXPECT_EQ(run(Cerf_kernel, INFINITY).rp, 1.0);
  EXPECT_EQ(run(Cerf_kernel, -INFINITY).rp, -1.0);
  EXPECT_EQ(run(erfc_kernel, INFINITY).rp, 0.0);
  EXPECT_EQ(run(erfc_kernel, -INFINITY).rp, 2.0);
  EXPECT_TRUE(std::isnan(run(Cerf_kernel, NAN).rp));
  EXPECT_TRUE(std::isnan(run(erfc_kernel, NAN).rp));
  for (double x : {0.3, 1.5, 2.0, 7.0}) {
    EXPECT_EQ(run(Cerf_kernel, -x).rp, -run(Cerf_kernel, x).rp) << x;
    EXPECT_EQ(run(erfc_kernel, -x).rp,
              static_cast<double>(2 - static_cast<long double>(run(erfc_kernel, x).rp)))
        << x;
  }
}

struct ComplexCase {
  double re, im;
  ref_complex erf;
  ref_complex erfc;
};

const ComplexCase COMPLEX_CASES[] = {
    // Continued fraction: x >= 1.5, or |z|^2 > 49.
    {1.6,
     0.3,
     {0.9884985825146117156593715L, 0.02292497609189776033461661L},
     {0.01150141748538828434062849L, -0.02292497609189776033461661L}},
    {2,
     0.5,
     {1.003502243313036347211036L, 0.004740903031294336104472089L},
     {-0.003502243313036347211035716L, -0.004740903031294336104472089L}},
    {3,
     -2,
     {0.9989632788568172688804109L, 1.154672437929060340630577e-5L},
     {0.001036721143182731119589095L, -1.154672437929060340630577e-5L}},
    {0.5,
     8,
     {3.433194707841591522012127e+26L, -2.841970316012708955299969e+25L},
     {-3.433194707841591522012127e+26L, 2.841970316012708955299969e+25L}},
    // Asymptotic series: x <= 0.1, |z| > 6.
    {0.05,
     7,
     {9.89583142538481045139409e+19L, 1.192425066514311773630717e+20L},
     {-9.89583142538481045129409e+19L, -1.192425066514311773630717e+20L}},
    {0, 6.5, {0.0L, 1.962252677547840500494188e+17L}, {1.0L, -1.962252677547840500494188e+17L}},
    {0.1,
     10,
     {1.378460641385044220686029e+42L, -6.14097612850154890824241e+41L},
     {-1.378460641385044220686029e+42L, 6.14097612850154890824241e+41L}},
    {0.01,
     6.01,
     {5.472105207795151978753654e+13L, 4.596704769990468415376768e+14L},
     {-5.472105207795051978753654e+13L, -4.596704769990468415376768e+14L}},
    // Maclaurin series.
    {0.05,
     1,
     {0.1529798291060962501687374L, 1.642773581859088132108487L},
     {0.8470201708939037498312626L, -1.642773581859088132108487L}},
    {0.3,
     0.4,
     {0.3820432325830179206545184L, 0.4312520362319641622385941L},
     {0.6179567674169820793454816L, -0.4312520362319641622385941L}},
    {1,
     1,
     {1.316151281697947644880271L, 0.1904534692378346862841089L},
     {-0.3161512816979476448802711L, -0.1904534692378346862841089L}},
    {1.2,
     3,
     {166.2013743696378112113328L, 304.762424686213698643286L},
     {-165.2013743696378112113328L, -304.762424686213698643286L}},
    {1,
     5.5,
     {-5.089108513054857307544454e+11L, -9.341236126269730170245083e+10L},
     {5.089108513064857307544454e+11L, 9.341236126269730170245083e+10L}},
    {0, 1e-8, {0.0L, 1.12837916709551263511738e-8L}, {1.0L, -1.12837916709551263511738e-8L}},
    // Where the 120-term fraction is off by 2% and 0.1%.
    {0.11,
     1.3,
     {0.6609049438434452210391822L, 2.861122293779566073917914L},
     {0.3390950561565547789608178L, -2.861122293779566073917914L}},
    {0.2,
     1.2,
     {0.9046562325691966317169123L, 2.196063762380970690429463L},
     {0.09534376743080336828308766L, -2.196063762380970690429463L}},
    // Reflected.
    {-1,
     -1,
     {-1.316151281697947644880271L, -0.1904534692378346862841089L},
     {2.316151281697947644880271L, 0.1904534692378346862841089L}},
    {-0.5,
     2,
     {-13.83998566774127868267289L, -1.042992500831420258634751L},
     {14.83998566774127868267289L, 1.042992500831420258634751L}},
    {-2.5,
     -0.1,
     {-0.9996466456518949754363104L, -0.000209539452476378914680992L},
     {1.99964664565189497543631L, 0.000209539452476378914680992L}},
};

TEST(ErfKernels, ComplexArgumentsWithinUlpsInEveryRegion) {
  for (const ComplexCase& c : COMPLEX_CASES) {
    const scalar_val e = run(Cerf_kernel, c.re, c.im);
    const scalar_val f = run(erfc_kernel, c.re, c.im);
    EXPECT_LE(ulps(e.rp, e.ip, c.erf), COMPLEX_ULPS)
        << "erf(" << c.re << ", " << c.im << ") = " << e.rp << ", " << e.ip;
    EXPECT_LE(ulps(f.rp, f.ip, c.erfc), COMPLEX_ULPS)
        << "erfc(" << c.re << ", " << c.im << ") = " << f.rp << ", " << f.ip;
  }
}

TEST(ErfKernels, ComplexSymmetries) {
  // erf(-z) = -erf(z), erf(conj z) = conj erf(z), erfc(-z) = 2 - erfc(z).
  const double points[][2] = {{1, 1}, {0.05, 1}, {0.05, 7}, {0.3, 6.2}, {2.5, -3}};
  for (const auto& p : points) {
    const scalar_val e = run(Cerf_kernel, p[0], p[1]);
    const scalar_val m = run(Cerf_kernel, -p[0], -p[1]);
    const scalar_val c = run(Cerf_kernel, p[0], -p[1]);
    EXPECT_EQ(m.rp, -e.rp) << p[0] << ", " << p[1];
    EXPECT_EQ(m.ip, -e.ip) << p[0] << ", " << p[1];
    EXPECT_EQ(c.rp, e.rp) << p[0] << ", " << p[1];
    EXPECT_EQ(c.ip, -e.ip) << p[0] << ", " << p[1];
  }
  // The published value to 13 significant digits.
  const scalar_val one = run(Cerf_kernel, 1, 1);
  EXPECT_NEAR(one.rp, 1.31615128169795, 1e-13);
  EXPECT_NEAR(one.ip, 0.19045346923783, 1e-14);
}

TEST(ErfKernels, RegionBoundariesAgree) {
  // Across each boundary of the methods, erfc(b) = erfc(a) + erfc'(a) (b - a) up to the
  // second-order term, |b - a|^2 |erfc''| <= (4|z|^2 + 2) (2e-7)^2 / 2 of the value: 5e-12
  // (a fraction short of convergence was off by up to 2e-2).
  constexpr long double SECOND_ORDER = 5e-12L;
  const double pairs[][4] = {
      {0.1, 6.5, 0.1000001, 6.5},        // asymptotic series | Maclaurin series
      {1.4999999, 0.4, 1.5, 0.4},        // Maclaurin series | continued fraction
      {1.0, 6.9282032, 1.0, 6.9282033},  // Maclaurin series | continued fraction, |z|^2 = 49
      {0.0, 5.9999999, 0.0, 6.0000001},  // Maclaurin series | asymptotic series, |z| = 6
  };
  for (const auto& p : pairs) {
    const scalar_val a = run(erfc_kernel, p[0], p[1]);
    const scalar_val b = run(erfc_kernel, p[2], p[3]);
    const ref_complex za(p[0], p[1]);
    const ref_complex step = ref_complex(p[2], p[3]) - za;
    const ref_complex slope = -1.128379167095512573896158903L * std::exp(-za * za);
    const ref_complex predicted = ref_complex(a.rp, a.ip) + slope * step;
    EXPECT_LE(std::abs(ref_complex(b.rp, b.ip) - predicted) / std::abs(predicted), SECOND_ORDER)
        << p[0] << ", " << p[1];
  }
}

class ErfEntries : public xfn_test::NamedEntryTest {};

TEST_F(ErfEntries, Records) {
  using Entry = Anyval* (*)(XfnCallContext*, Anyval*);
  expect_record("erf", Any_to_Any, 8, xfn_entry(static_cast<Entry>(&Cerf)), "-VDimless");
  expect_record("erfc", Any_to_Any, 8, xfn_entry(static_cast<Entry>(&erfc)), "-VDimless");
}

TEST_F(ErfEntries, FoundByNameAndComputing) {
  const scalar_val e = number_of(call("erf", {number(0.5)}));
  EXPECT_LE(ulps(e.rp, 0.5204998778130465376827467L), REAL_ULPS);
  const scalar_val f = number_of(call("erfc", {number(1, 1)}));
  EXPECT_LE(
      ulps(f.rp, f.ip, ref_complex(-0.3161512816979476448802711L, -0.1904534692378346862841089L)),
      COMPLEX_ULPS);
}

TEST_F(ErfEntries, VectorsElementByElement) {
  Anyval* r = call("erf", {any(column({0, 2, -2}))});
  ASSERT_EQ(r->type, Mat);
  EXPECT_EQ(reinterpret_cast<const sMatrix*>(r)->data.ivp, nullptr);
  EXPECT_EQ(real_column(r),
            (std::vector<double>{0, run(Cerf_kernel, 2).rp, run(Cerf_kernel, -2).rp}));
  Anyval* c = erfc(ctx(), any(matrix({{1}, {0.05}}, {{1}, {7}})));
  const scalar_val second = run(erfc_kernel, 0.05, 7);
  EXPECT_EQ(at(c, 1, 0).rp, second.rp);
  EXPECT_EQ(at(c, 1, 0).ip, second.ip);
}

TEST_F(ErfEntries, WrongKindsNameArgumentOne) {
  struct Case {
    Anyval* value;
    const char* key;
  };
  const Case cases[] = {
      {text("x"), "XfnMustBeScalarOrVector"},
      {any(matrix({{1, 2}, {3, 4}})), "XfnMustBeScalarOrVector"},
      {any(list({number(1)})), "XfnMustBeScalarOrVector"},
      {function(), "illegal context"},
      {lambda(), "illegal context"},
      {range(1, 2, 3), "illegal context"},
  };
  for (const char* name : {"erf", "erfc"})
    for (const Case& c : cases) {
      Anyval* r = call(name, {c.value});
      EXPECT_EQ(key_of(r), c.key) << name;
      EXPECT_EQ(argno_of(r), 1) << name;
    }
}

TEST_F(ErfEntries, OverflowIsReportedAndLeavesNoFlags) {
  std::feclearexcept(FE_ALL_EXCEPT);
  // |erf(0.05 + 30i)| is about e^900.
  for (const char* name : {"erf", "erfc"}) {
    EXPECT_EQ(key_of(call(name, {number(0.05, 30)})), "overflow") << name;
    EXPECT_EQ(key_of(call(name, {number(0.5, 27)})), "overflow") << name;
  }
  EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
  // Huge real parts are no fault: e^(-z^2) vanishes in extended range.
  EXPECT_EQ(number_of(call("erf", {number(1e200, 1)})).rp, 1.0);
  EXPECT_EQ(number_of(call("erfc", {number(1e300)})).rp, 0.0);
  EXPECT_EQ(number_of(call("erfc", {number(-1e300)})).rp, 2.0);
}

}  // namespace
