// The seven routines and their machine constants: limits, error flags, the values at z = 0,
// and the under- and overflow decisions at the exponent limits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "bessel/drivers.h"
#include "machine_constants.h"

namespace {

using namespace bessel;

struct Result {
  double re = 0, im = 0;
  int nz = -99, ierr = -99;
};

Result besj(double zr, double zi, double fnu, int kode = 1) {
  Result r;
  ZBESJ(zr, zi, fnu, kode, 1, &r.re, &r.im, r.nz, r.ierr);
  return r;
}
Result besi(double zr, double zi, double fnu, int kode = 1) {
  Result r;
  ZBESI(zr, zi, fnu, kode, 1, &r.re, &r.im, r.nz, r.ierr);
  return r;
}
Result besk(double zr, double zi, double fnu, int kode = 1) {
  Result r;
  ZBESK(zr, zi, fnu, kode, 1, &r.re, &r.im, r.nz, r.ierr);
  return r;
}
Result besh(double zr, double zi, double fnu, int m, int kode = 1) {
  Result r;
  ZBESH(zr, zi, fnu, kode, m, 1, &r.re, &r.im, r.nz, r.ierr);
  return r;
}
Result besy(double zr, double zi, double fnu, int kode = 1) {
  Result r;
  double wr = 0, wi = 0;
  ZBESY(zr, zi, fnu, kode, 1, &r.re, &r.im, r.nz, &wr, &wi, r.ierr);
  return r;
}
Result airy(double zr, double zi, int id = 0, int kode = 1) {
  Result r;
  ZAIRY(zr, zi, id, kode, r.re, r.im, r.nz, r.ierr);
  return r;
}
Result biry(double zr, double zi, int id = 0, int kode = 1) {
  Result r;
  ZBIRY(zr, zi, id, kode, r.re, r.im, r.ierr);
  return r;
}

TEST(MachineConstants, TabulatedValuesNotTheIeeeExtremes) {
  const Tolerances t = tolerances();
  EXPECT_EQ(t.tol, 2.222e-16);
  EXPECT_NEAR(t.elim, 701.6150657744599, 1e-12);
  EXPECT_NEAR(t.alim, 665.5649176137242, 1e-12);
  EXPECT_NEAR(t.rl, 21.784271729432426, 1e-13);
  EXPECT_NEAR(t.fnul, 85.92135864716212, 1e-12);
  EXPECT_EQ(t.range, 1073741823.5);
  EXPECT_NEAR(t.precision, 32767.999992370605, 1e-9);
  EXPECT_NEAR(t.airy_range, 1048575.9996744783, 1e-7);
  EXPECT_NEAR(t.airy_precision, 1023.9999998410539, 1e-9);
  EXPECT_EQ(t.ufl, 1000 * 2.23e-308);
  EXPECT_EQ(D1MACH(3), 1.111e-16);
  EXPECT_EQ(I1MACH(14), 53);
  EXPECT_EQ(I1MACH(9), 2147483647);
}

TEST(MachineConstants, IndexOutOfRange) {
  EXPECT_EQ(D1MACH(6), 0.0);
  try {
    I1MACH(17);
    ADD_FAILURE() << "no throw";
  } catch (const char* text) {
    EXPECT_STREQ(text, "(\x02" "1ERROR    1 IN I1MACH - I OUT OF BOUNDS\x02)");
  }
}

TEST(Routines, InputErrorsBeforeAnyComputation) {
  EXPECT_EQ(besj(1, 0, -1).ierr, 1);
  EXPECT_EQ(besj(1, 0, 1, 3).ierr, 1);
  EXPECT_EQ(besi(1, 0, -0.5).ierr, 1);
  EXPECT_EQ(besk(1, 0, 1, 0).ierr, 1);
  EXPECT_EQ(besh(1, 0, 1, 0).ierr, 1);
  EXPECT_EQ(besh(1, 0, 1, 3).ierr, 1);
  EXPECT_EQ(airy(1, 0, 2).ierr, 1);
  EXPECT_EQ(biry(1, 0, -1).ierr, 1);
  Result r;
  ZBESJ(1.0, 0.0, 1.0, 1, 0, &r.re, &r.im, r.nz, r.ierr);
  EXPECT_EQ(r.ierr, 1);
}

TEST(Routines, ValuesAtZero) {
  const Result j0 = besj(0, 0, 0);
  EXPECT_EQ(j0.ierr, 0);
  EXPECT_EQ(j0.re, 1.0);
  EXPECT_EQ(j0.im, 0.0);
  EXPECT_EQ(besj(0, 0, 2).re, 0.0);
  EXPECT_EQ(besj(0, 0, 2).ierr, 0);
  EXPECT_EQ(besi(0, 0, 0).re, 1.0);
  EXPECT_EQ(besy(0, 0, 0).ierr, 1);
  EXPECT_EQ(besk(0, 0, 0).ierr, 1);
  EXPECT_EQ(besh(0, 0, 0, 1).ierr, 1);
  // Several members: I(0) = 1 and the rest 0, nothing counted as underflow.
  double yr[3] = {9, 9, 9}, yi[3] = {9, 9, 9};
  int nz = -1, ierr = -1;
  ZBESI(0.0, 0.0, 0.0, 1, 3, yr, yi, nz, ierr);
  EXPECT_EQ(nz, 0);
  EXPECT_EQ(yr[0], 1.0);
  EXPECT_EQ(yr[1], 0.0);
  EXPECT_EQ(yr[2], 0.0);
}

TEST(Routines, RangeAndPrecisionLimits) {
  const Result half = besj(40000, 0, 0);  // beyond the precision limit: value returned
  EXPECT_EQ(half.ierr, 3);
  EXPECT_TRUE(std::isfinite(half.re));
  EXPECT_NEAR(half.re, 0.0035801470361133663, 1e-9);
  EXPECT_EQ(besj(2e9, 0, 0).ierr, 4);
  EXPECT_EQ(besj(1, 0, 40000).ierr, 3);
  EXPECT_EQ(besk(1, 0, 2e9).ierr, 4);
  EXPECT_EQ(besh(2e9, 1, 0, 2).ierr, 4);
  EXPECT_EQ(besy(2e9, 1, 0).ierr, 4);
  EXPECT_EQ(airy(1100, 0).ierr, 3);
  EXPECT_EQ(airy(-1100, 0).ierr, 3);
  EXPECT_EQ(airy(2e6, 0).ierr, 4);
  EXPECT_EQ(biry(2e6, 0).ierr, 4);
}

TEST(Routines, ExponentLimitsFollowElim) {
  // e^800 overflows unscaled; scaled I0(800) e^-800 = 0.014107...
  EXPECT_EQ(besi(800, 0, 0).ierr, 2);
  const Result scaled = besi(800, 0, 0, 2);
  EXPECT_EQ(scaled.ierr, 0);
  EXPECT_NEAR(scaled.re, 0.014106945005869183, 1e-15);
  // K0(700) = 4.6e-306 lies below exp(-ELIM): an underflow, not a value.
  const Result k = besk(700, 0, 0);
  EXPECT_EQ(k.ierr, 0);
  EXPECT_EQ(k.nz, 1);
  EXPECT_EQ(k.re, 0.0);
  EXPECT_EQ(besk(1e-306, 0, 0).ierr, 2);  // |z| below 1000 D1MACH(1)
}

TEST(Routines, NonFiniteInputsEndInBoundedTime) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(besj(nan, 0, 0.5).ierr, 1);
  EXPECT_EQ(besj(1, 0, nan).ierr, 1);
  EXPECT_EQ(besi(1, nan, 0).ierr, 1);
  EXPECT_EQ(besk(nan, 1, 0).ierr, 1);
  EXPECT_EQ(besh(1, 0, nan, 1).ierr, 1);
  EXPECT_EQ(besy(nan, 0, 1).ierr, 1);
  EXPECT_EQ(airy(nan, 0).ierr, 1);
  EXPECT_EQ(biry(0, nan).ierr, 1);
  EXPECT_EQ(besj(inf, 0, 0.5).ierr, 4);
  EXPECT_EQ(besi(1, 0, inf).ierr, 4);
  EXPECT_EQ(besk(0, -inf, 1).ierr, 4);
  EXPECT_EQ(airy(-inf, 0).ierr, 4);
  EXPECT_EQ(biry(inf, inf).ierr, 4);
}

TEST(Routines, SequencesAgreeWithSingleMembers) {
  // Members of one call equal separate calls at each order, across the scaling bands.
  for (const double zr : {0.5, 7.0, -30.0}) {
    double yr[5], yi[5];
    int nz = 0, ierr = 0;
    ZBESK(zr, 3.0, 2.3, 1, 5, yr, yi, nz, ierr);
    ASSERT_EQ(ierr, 0);
    for (int k = 0; k < 5; ++k) {
      const Result one = besk(zr, 3.0, 2.3 + k);
      EXPECT_NEAR(yr[k], one.re, 1e-12 * std::hypot(one.re, one.im)) << zr << " member " << k;
      EXPECT_NEAR(yi[k], one.im, 1e-12 * std::hypot(one.re, one.im)) << zr << " member " << k;
    }
    ZBESI(zr, 3.0, 0.7, 2, 5, yr, yi, nz, ierr);
    ASSERT_EQ(ierr, 0);
    for (int k = 0; k < 5; ++k) {
      const Result one = besi(zr, 3.0, 0.7 + k, 2);
      EXPECT_NEAR(yr[k], one.re, 1e-12 * std::hypot(one.re, one.im)) << zr << " member " << k;
    }
  }
}

}  // namespace
