// The Bessel functions: the modified ones against high-precision reference values, the first
// and second kind against the C library and published values, the argument checks with
// their numbers.
#include "xfn/bessel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ulp_distance.h"
#include "value_fixture.h"

namespace {

using xfn_test::thrown_key;
using xfn_test::ulps;

// Series, expansions, recurrences and the continued fraction run in extended precision: one
// rounding, and the few units the recurrences gather.
constexpr double MODIFIED_ULPS = 1;
constexpr double RECURRENCE_ULPS = 2;
// I0 and I1: the 31-term power series leaves 4e-16 of the value just below 18, and the
// 21-term large-argument expansion 4e-16 at 20 ...
constexpr double I_ULPS = 3;
// ... but 5e-15 at 18.
constexpr double I_EXPANSION_ULPS = 32;
// glibc's j0 ... yn, measured over these arguments (up to 36 units for yn(100, 0.2)).
constexpr double LIBRARY_ULPS = 64;

using Kernel1 = void (*)(scalar_val&, const scalar_val&);
using Kernel2 = void (*)(scalar_val&, const scalar_val&, const scalar_val&);

double run(Kernel1 k, double x, double im = 0) {
  scalar_val out{NAN, NAN};
  k(out, {x, im});
  EXPECT_EQ(out.ip, 0.0);
  return out.rp;
}

double run(Kernel2 k, double n, double x) {
  scalar_val out{NAN, NAN};
  k(out, {n, 0}, {x, 0});
  EXPECT_EQ(out.ip, 0.0);
  return out.rp;
}

// Reference values: 25 significant digits, evaluated in arbitrary precision at the exact
// double arguments.
struct ModifiedCase {
  double x;
  long double i0, i1, k0, k1;
};

const ModifiedCase MODIFIED_CASES[] = {
    {1e-300, 1.0L, 5.000000000000000125295459e-301L, 690.8914594138721176291491L,
     9.999999999999999749409082e+299L},
    {1e-09, 1.00000000000000000025L, 5.000000000000000312032957e-10L, 20.83919735260482354815085L,
     9.999999999999999270488099e+8L},
    {0.01, 1.000025000156250434029497L, 0.005000062500260417313289379L, 4.72124473016109494432463L,
     99.97389411829624556093199L},
    {0.5, 1.063483370741323519263184L, 0.2578943053908963163624797L, 0.9244190712276658617819242L,
     1.656441120003300893696445L},
    {1, 1.266065877752008335598245L, 0.565159103992485027207696L, 0.4210244382407083333356274L,
     0.60190723019723457473754L},
    {2, 2.279585302336067267437204L, 1.590636854637329063382254L, 0.1138938727495334356527196L,
     0.1398658818165224272845988L},
    {3.9, 10.36895791673294319414959L, 8.912787451362724971377417L, 0.01248232275724977692758831L,
     0.01399928208227482947121051L},
    {4, 11.30192195213633049635627L, 9.759465153704449909475193L, 0.0111596760858530242697452L,
     0.01248349888726843147038418L},
    {5, 27.23987182360444689454423L, 24.33564214245052719914305L, 0.003691098334042594274735261L,
     0.004044613445452164208365022L},
    {7.9, 389.4062832821579984277897L, 363.8539440845083917439359L, 0.000162867667687653216676168L,
     0.0001728843064923898390220891L},
    {8, 427.5641157218047851773968L, 399.8731367825600982190831L, 0.0001464707052228153870965844L,
     0.0001553692118050011339168625L},
    {10, 2815.716628466254471469811L, 2670.988303701254654341032L, 1.778006231616765181130119e-5L,
     1.864877345382558459681686e-5L},
    {12, 18948.92534929630886120811L, 18141.34878163883160142521L, 2.2008253973114914005156e-6L,
     2.290757464767187815922972e-6L},
    {15, 3.396493732979138795217016e+5L, 3.281249219702063967336982e+5L,
     9.819536482396434540991366e-8L, 1.01417293697620918100039e-7L},
    {17.99, 6.158274268999530830922432e+6L, 5.984592231835246239698913e+6L,
     4.514902838132056675533206e-9L, 4.638732087757274986476728e-9L},
    {20, 4.355828255955353327210666e+7L, 4.245497338512777018140991e+7L,
     5.741237815336524292716702e-10L, 5.883057969557038177650282e-10L},
    {25, 5.77456060646631031577134e+9L, 5.657865129878701353103889e+9L,
     3.464161562213114355398538e-12L, 3.532778073199933770190346e-12L},
    {50, 2.932553783849336326654675e+20L, 2.903078590103556796751433e+20L,
     3.410167749789495513920676e-23L, 3.444102226717555612591853e-23L},
    {100, 1.073751707131073823519721e+42L, 1.068369390338162481206146e+42L,
     4.656628229175902018939005e-45L, 4.679853735636909286562544e-45L},
    {300, 4.475847367935052118099328e+128L, 4.468381385036954413873194e+128L,
     3.72369485488914326325221e-132L, 3.729895858332372698577402e-132L},
    {699, 5.631084539969660918487599e+301L, 5.62705513982202728207284e+301L,
     1.270284188032741761223987e-305L, 1.271192507428012424344159e-305L},
};

TEST(BesselKernels, ModifiedFunctionsWithinUlps) {
  for (const ModifiedCase& c : MODIFIED_CASES) {
    EXPECT_LE(ulps(run(I0_kernel, c.x), c.i0), I_ULPS) << "I0 " << c.x;
    EXPECT_LE(ulps(run(I1_kernel, c.x), c.i1), I_ULPS) << "I1 " << c.x;
    EXPECT_LE(ulps(run(K0_kernel, c.x), c.k0), MODIFIED_ULPS) << "K0 " << c.x;
    EXPECT_LE(ulps(run(K1_kernel, c.x), c.k1), MODIFIED_ULPS) << "K1 " << c.x;
    // The same through the order-n forms.
    EXPECT_EQ(run(In_kernel, 0, c.x), run(I0_kernel, c.x)) << c.x;
    EXPECT_EQ(run(In_kernel, 1, c.x), run(I1_kernel, c.x)) << c.x;
    EXPECT_EQ(run(Kn_kernel, 0, c.x), run(K0_kernel, c.x)) << c.x;
    EXPECT_EQ(run(Kn_kernel, 1, c.x), run(K1_kernel, c.x)) << c.x;
  }
}

TEST(BesselKernels, ModifiedFirstKindJustAboveEighteen) {
  const struct {
    double x;
    long double i0, i1;
  } cases[] = {
      {18, 6.218412420781002949862478e+6L, 6.043133242115628370407039e+6L},
      {18.5, 1.011092150623573478211367e+7L, 9.833741859411094274354229e+6L},
      {19, 1.64461904406117108220206e+7L, 1.600737378583699549837381e+7L},
  };
  for (const auto& c : cases) {
    EXPECT_LE(ulps(run(I0_kernel, c.x), c.i0), I_EXPANSION_ULPS) << c.x;
    EXPECT_LE(ulps(run(I1_kernel, c.x), c.i1), I_EXPANSION_ULPS) << c.x;
  }
}

TEST(BesselKernels, ModifiedFunctionsOfOrderN) {
  struct Case {
    int n;
    double x;
    long double value;
  };
  const Case in_cases[] = {
      {2, 1e-07, 1.250000000000000928536946e-15L},
      {2, 0.5, 0.03190614917773825381326578L},
      {3, 1, 0.02216842492433190247628575L},
      {5, 5, 2.157974547322546466902428L},
      {10, 10, 21.8917061637233705259291L},
      {20, 17, 39.63425939462894583727495L},
      {50, 30, 0.0001459010691646894653570571L},
      {100, 50, 2.727887947096691608331622e-16L},
      // Arguments well above the order: a recurrence started at 2 (n + sqrt(40 n)) has not
      // settled there (In(3, 700) was off by half).
      {2, 300, 4.44605815870147242200684e+128L},
      {3, 700, 1.519784811927044820275288e+302L},
      {5, 100, 9.470093873035581246182756e+41L},
      {10, 250, 7.740276320701221348911072e+106L},
      {100, 700, 1.217641366707889571134123e+299L},
      {2, -1.5, 0.3378346183356807306736249L},
      {3, -1, -0.02216842492433190247628575L},
  };
  for (const Case& c : in_cases)
    EXPECT_LE(ulps(run(In_kernel, c.n, c.x), c.value), RECURRENCE_ULPS)
        << "In(" << c.n << ", " << c.x << ")";
  const Case kn_cases[] = {
      {2, 0.001, 1.999999500000971627670524e+6L}, {2, 0.5, 7.550183551240869436567706L},
      {3, 1, 7.10126282473794450598037L},         {5, 5, 0.03270627371203185788343374L},
      {10, 10, 0.001614255300390670023457252L},   {20, 17, 0.0004805369997125583143732222L},
      {50, 30, 58.77068625800723614541557L},      {100, 50, 1.639403527626925222258953e+13L},
      {2, 300, 3.748560827278025747909393e-132L}, {3, 700, 4.699871529146930841719866e-306L},
      {5, 100, 5.273256113292949894617772e-45L},  {100, 10, 4.596674084269528240028922e+85L},
  };
  for (const Case& c : kn_cases)
    EXPECT_LE(ulps(run(Kn_kernel, c.n, c.x), c.value), RECURRENCE_ULPS)
        << "Kn(" << c.n << ", " << c.x << ")";
}

TEST(BesselKernels, EdgeValuesOfTheModifiedFunctions) {
  EXPECT_EQ(run(I0_kernel, 0), 1.0);
  EXPECT_EQ(run(I1_kernel, 0), 0.0);
  EXPECT_EQ(run(I1_kernel, -2), -run(I1_kernel, 2));
  EXPECT_EQ(run(I0_kernel, -2), run(I0_kernel, 2));
  // Below 1e-8 the leading terms of the series (references: the series summed in Python's
  // decimal at 40 digits, at the doubles' exact values).
  EXPECT_LE(ulps(run(In_kernel, 2, 1e-9), 1.250000000000000155808145e-19L), 1);
  EXPECT_LE(ulps(run(In_kernel, 2, 1e-10), 1.250000000000000091081535e-21L), 1);
  EXPECT_LE(ulps(run(In_kernel, 3, -2e-9), -1.666666666666666978491291e-28L), 1);
  EXPECT_LE(ulps(run(In_kernel, 2, 9.999999999e-9), 1.249999999750000025432748e-17L), 1);
  EXPECT_EQ(run(In_kernel, 100, 1e-9), 0.0);  // below the double range
  EXPECT_EQ(run(In_kernel, 3, -1), -run(In_kernel, 3, 1));
  EXPECT_EQ(run(In_kernel, 4, -1), run(In_kernel, 4, 1));
  EXPECT_EQ(run(In_kernel, 2.00000000001, 1), run(In_kernel, 2, 1));  // whole within 1e-10
  // K vanishes once e^-x is below 2^-1019.
  EXPECT_EQ(run(K0_kernel, 710), 0.0);
  EXPECT_EQ(run(K1_kernel, 710), 0.0);
  EXPECT_EQ(run(K0_kernel, 800), 0.0);
  EXPECT_EQ(run(Kn_kernel, 5, 1e6), 0.0);
  EXPECT_GT(run(K0_kernel, 706), 0.0);
}

TEST(BesselKernels, FirstAndSecondKindAreTheLibrarys) {
  for (double x : {1e-300, 0.3, 1.0, 2.404825557695773, 17.5, 1e5, 9e18}) {
    EXPECT_EQ(run(J0_kernel, x), j0(x)) << x;
    EXPECT_EQ(run(J1_kernel, x), j1(x)) << x;
    EXPECT_EQ(run(Y0_kernel, x), y0(x)) << x;
    EXPECT_EQ(run(Y1_kernel, x), y1(x)) << x;
    EXPECT_EQ(run(J0_kernel, -x), j0(-x)) << x;
    for (int n : {0, 1, 2, 7, 100}) {
      if (n < 2 || x >= 0.1) {
        EXPECT_EQ(run(Jn_kernel, n, x), jn(n, x)) << n << ", " << x;
      }
      if (n < 2 || x >= 0.3) {  // yn(2, 1e-300) is beyond the double range
        EXPECT_EQ(run(Yn_kernel, n, x), yn(n, x)) << n << ", " << x;
      }
    }
  }
}

TEST(BesselKernels, FirstAndSecondKindAgainstReferences) {
  const struct {
    int n;
    double x;
    long double j, y;
  } cases[] = {
      {0, 1, 0.7651976865579665514497175L, 0.08825696421567695798292677L},
      {1, 2.5, 0.4970941024642740380108163L, 0.1459181379667857988787599L},
      {2, 10, 0.2546303136851206225317106L, -0.005868082442208614639803182L},
      {5, 5, 0.2611405461201700900548055L, -0.4536948224911018807638425L},
      {20, 30, 0.004831019993404064538562355L, -0.1684815394874267669430119L},
      {50, 50, 0.1214090218976150638201084L, -0.2103165546439774083346505L},
      {100, 300, -0.01449122706478569886133685L, 0.04517508937092320571130525L},
  };
  for (const auto& c : cases) {
    EXPECT_LE(ulps(run(Jn_kernel, c.n, c.x), c.j), LIBRARY_ULPS) << c.n << ", " << c.x;
    EXPECT_LE(ulps(run(Yn_kernel, c.n, c.x), c.y), LIBRARY_ULPS) << c.n << ", " << c.x;
  }
  EXPECT_EQ(run(J0_kernel, 0), 1.0);
  EXPECT_LE(ulps(run(J0_kernel, 1), 0.7651976865579666L), LIBRARY_ULPS);
  EXPECT_NEAR(run(Y0_kernel, 1), 0.088257, 5e-7);
}

TEST(BesselKernels, OrderNOfTheFirstKind) {
  EXPECT_EQ(run(Jn_kernel, 1, 0), 0.0);
  EXPECT_EQ(run(Jn_kernel, 0, 0), 1.0);
  EXPECT_EQ(run(Jn_kernel, 3, -2), -run(Jn_kernel, 3, 2));
  EXPECT_EQ(run(Jn_kernel, 4, -2), run(Jn_kernel, 4, 2));
  // Negligible below a limit that grows with the order.
  const struct {
    int n;
    double zero_below;
  } bands[] = {{2, 1e-100}, {3, 1e-100}, {4, 1e-50}, {6, 1e-50}, {7, 1e-20}, {10, 1e-20},
               {11, 1e-10}, {25, 1e-10}, {26, 1e-4}, {50, 1e-4}, {51, 0.1},  {100, 0.1}};
  for (const auto& b : bands) {
    EXPECT_EQ(run(Jn_kernel, b.n, b.zero_below * 0.99), 0.0) << b.n;
    EXPECT_EQ(run(Jn_kernel, b.n, -b.zero_below * 0.99), 0.0) << b.n;
    EXPECT_EQ(run(Jn_kernel, b.n, b.zero_below), jn(b.n, b.zero_below)) << b.n;
  }
  EXPECT_EQ(run(Jn_kernel, 3, 1e-101), 0.0);
}

TEST(BesselKernels, MessageKeys) {
  struct Case {
    const char* name;
    double n;  // the order, or unused
    scalar_val x;
    const char* key;
  };
  const Case cases[] = {
      {"J0", 0, {1, 1}, "1.must be real"},
      {"J0", 0, {-9.3e18, 0}, "significance lost"},
      {"J1", 0, {1e19, 0}, "significance lost"},
      {"Jn", 2, {1, 1}, "2.must be real"},
      {"Jn", 2, {1e19, 0}, "significance lost"},
      {"Jn", 101, {1, 0}, "1.domain error"},
      {"Jn", -1, {1, 0}, "1.domain error"},
      {"Jn", 2.5, {1, 0}, "1.must be integer"},
      {"I0", 0, {701, 0}, "overflow"},
      {"I0", 0, {-701, 0}, "overflow"},
      {"I0", 0, {1, 1}, "1.must be real"},
      {"I1", 0, {701, 0}, "overflow"},
      {"In", 3, {701, 0}, "overflow"},
      {"In", 3, {1, 2}, "2.must be real"},
      {"In", 3.5, {1, 0}, "1.must be integer"},
      {"K0", 0, {0, 0}, "1.must be positive"},
      {"K0", 0, {-1, 0}, "1.must be positive"},
      {"K0", 0, {9e-308, 0}, "1.must be positive"},
      {"K1", 0, {0, 0}, "1.must be positive"},
      {"K1", 0, {1, -1}, "1.must be real"},
      {"Kn", 2, {0, 0}, "overflow"},
      {"Kn", 2, {-1, 0}, "2.domain error"},
      {"Kn", 0, {-1, 0}, "2.domain error"},
      {"Kn", 2, {9e-308, 0}, "2.must be positive"},
      {"Kn", 200, {1, 0}, "1.domain error"},
      {"Y0", 0, {0, 0}, "1.must be positive"},
      {"Y0", 0, {-1, 0}, "1.must be positive"},
      {"Y1", 0, {1e19, 0}, "significance lost"},
      {"Y1", 0, {1, 1}, "1.must be real"},
      {"Yn", 101, {1, 0}, "1.domain error"},
      {"Yn", 2, {0, 0}, "2.domain error"},
      {"Yn", 2, {-3, 0}, "2.domain error"},
      {"Yn", 2, {1e19, 0}, "significance lost"},
      {"Yn", 2.5, {1, 0}, "1.must be integer"},
      {"Yn", 2, {1, 1}, "2.must be real"},
      {"Yn", 100, {1e-300, 0}, "overflow"},  // the library's -infinity
  };
  const struct {
    const char* name;
    Kernel1 one;
    Kernel2 two;
  } kernels[] = {
      {"J0", J0_kernel, nullptr}, {"J1", J1_kernel, nullptr}, {"Jn", nullptr, Jn_kernel},
      {"I0", I0_kernel, nullptr}, {"I1", I1_kernel, nullptr}, {"In", nullptr, In_kernel},
      {"K0", K0_kernel, nullptr}, {"K1", K1_kernel, nullptr}, {"Kn", nullptr, Kn_kernel},
      {"Y0", Y0_kernel, nullptr}, {"Y1", Y1_kernel, nullptr}, {"Yn", nullptr, Yn_kernel}};
  for (const Case& c : cases)
    for (const auto& k : kernels) {
      if (std::string(k.name) != c.name) continue;
      const std::string key = thrown_key([&] {
        scalar_val out{};
        if (k.one != nullptr) k.one(out, c.x);
        if (k.two != nullptr) k.two(out, {c.n, 0}, c.x);
      });
      EXPECT_EQ(key, c.key) << c.name << "(" << c.n << "; " << c.x.rp << ", " << c.x.ip << ")";
    }
  // An order with an imaginary part, before anything else.
  EXPECT_EQ(thrown_key([] {
              scalar_val out{};
              Jn_kernel(out, {2, 1}, {1, 1});
            }),
            "1.must be real");
}

}  // namespace
