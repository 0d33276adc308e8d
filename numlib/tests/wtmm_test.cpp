// Modulus maxima, skeleton chains, the partition function and the singularity spectrum.
#include <cmath>

#include "numlib/wavelet.h"
#include "numlib_fixture.h"

namespace {

using D = std::vector<double>;
using I = std::vector<int32_t>;

_univ_scalar tol(double v) {
  _univ_scalar s{};
  s.value.dbl = v;
  s.type = MUTIL_DOUBLE;
  return s;
}

I maxima_of(const D& w, int rows, int cols, double t, uint8_t ends) {
  Matrix wm(rows, cols, MUTIL_DOUBLE, w), map(rows, cols, MUTIL_SINT32);
  EXPECT_EQ(wavuniv_transform_modulus_maxima(&wm.m, tol(t), ends, nullptr, &map.m), 0);
  return map.values<int32_t>();
}

TEST(ModulusMaxima, StrictLocalMaximaAndEnds) {
  EXPECT_EQ(maxima_of({1, 3, 2}, 1, 3, 0, 0), (I{0, 1, 0}));
  EXPECT_EQ(maxima_of({3, 1, 2}, 1, 3, 0, 1), (I{1, 0, 1}));
  EXPECT_EQ(maxima_of({1, -3, 2}, 1, 3, 0, 0), (I{0, 1, 0}));  // the modulus
  EXPECT_EQ(maxima_of({1, 3, 2}, 1, 3, 5, 1), (I{0, 0, 0}));   // tolerance above every step
  EXPECT_EQ(maxima_of({1, 3, 3, 1}, 1, 4, 0, 0), (I{0, 0, 0, 0}));  // a plateau
  EXPECT_EQ(maxima_of({1, 3, 2, 5, 4, 1}, 2, 3, 0, 0), (I{0, 1, 0, 0, 0, 0}));
}

TEST(ModulusMaxima, Refusals) {
  Matrix w(1, 1, MUTIL_DOUBLE, D{1}), map(1, 1, MUTIL_SINT32), w3(1, 3, MUTIL_DOUBLE);
  // The ends flag on a one-column W would compare with an element outside the row.
  EXPECT_EQ(wavuniv_transform_modulus_maxima(&w.m, tol(0), 1, nullptr, &map.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(wavuniv_transform_modulus_maxima(&w.m, tol(0), 0, nullptr, &map.m), 0);
  EXPECT_EQ(map.values<int32_t>(), (I{0}));
  EXPECT_EQ(wavuniv_transform_modulus_maxima(&w3.m, tol(0), 0, nullptr, &map.m), MUTIL_ERR_ILLEGAL_SIZE);
  Matrix f(1, 1, MUTIL_FLOAT), d(1, 1, MUTIL_DOUBLE);
  EXPECT_EQ(wavuniv_transform_modulus_maxima(&f.m, tol(0), 0, nullptr, &map.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(wavuniv_transform_modulus_maxima(&w.m, tol(0), 0, nullptr, &d.m), MUTIL_ERR_ILLEGAL_TYPE);
}

struct Skeleton {
  Matrix points{1, 1, MUTIL_SINT32}, lengths{1, 1, MUTIL_SINT32};
  _mutil_errcode run(const I& map, int rows, int cols, int voices = 1) {
    Matrix m(rows, cols, MUTIL_SINT32, map);
    return wavuniv_transform_modulus_maxima_skeleton(&m.m, voices, nullptr, &points.m, &lengths.m);
  }
};

TEST(Skeleton, ChainsFollowTheNearestMaximum) {
  // Rows 0 (finest) to 2 (coarsest), 8 positions.
  const I map = {0, 1, 0, 0, 0, 1, 0, 0,   //
                 0, 0, 1, 0, 0, 0, 1, 0,   //
                 0, 0, 1, 0, 0, 0, 0, 0};
  Skeleton s;
  ASSERT_EQ(s.run(map, 3, 8, 2), 0);
  // One chain from row 2 position 2 down to row 0 position 1; position 6 of row 1 and 5 of
  // row 0 make a second chain.
  EXPECT_EQ(s.lengths.values<int32_t>(), (I{3, 2}));
  EXPECT_EQ(s.points.values<int32_t>(), (I{0, 1, 1, 2, 2, 2, 0, 5, 1, 6}));
}

TEST(Skeleton, EndsWrapCyclicallyAndPositionZeroCounts) {
  // Positions 0 and N - 1 of neighbouring rows are one apart.
  const I map = {1, 0, 0, 0, 0, 0, 0, 0,  //
                 0, 0, 0, 0, 0, 0, 0, 1};
  Skeleton s;
  ASSERT_EQ(s.run(map, 2, 8), 0);
  EXPECT_EQ(s.lengths.values<int32_t>(), (I{2}));
  EXPECT_EQ(s.points.values<int32_t>(), (I{0, 0, 1, 7}));
}

TEST(Skeleton, WindowBoundsTheStep) {
  // S = 2, v = 1: row 0's window is trunc(2^-2 * 8 * 0.5) = 1.
  Skeleton near_, far_;
  ASSERT_EQ(near_.run({0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 2, 8), 0);
  EXPECT_EQ(near_.lengths.values<int32_t>(), (I{2}));
  ASSERT_EQ(far_.run({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 2, 8), 0);
  EXPECT_EQ(far_.lengths.values<int32_t>(), (I{1, 1}));
}

TEST(Skeleton, Refusals) {
  Skeleton s;
  EXPECT_EQ(s.run({1, 0, 1, 0}, 1, 4, 0), MUTIL_ERR_ILLEGAL_VALUE);
  // Three rows of maxima that no chain can reach start more chains than the 3 columns.
  EXPECT_EQ(s.run({1, 0, 1, 0, 1, 0, 1, 0, 1}, 3, 3), MUTIL_ERR_ILLEGAL_SIZE);
  // The chain map holds at most N chains; outputs are left untouched on refusal.
  EXPECT_EQ(s.lengths.m.nelem, 1);
  Matrix f(2, 2, MUTIL_FLOAT);
  EXPECT_EQ(wavuniv_transform_modulus_maxima_skeleton(&f.m, 1, nullptr, &s.points.m, &s.lengths.m),
            MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(Skeleton, ChainSetLayout) {
  Matrix slots(3, 1, MUTIL_SINT32, I{0, -1, 2}), pos(3, 1, MUTIL_SINT32, I{5, -1, 7});
  Matrix ns(2, 1, MUTIL_SINT32, I{3, 4}), np(2, 1, MUTIL_SINT32, I{1, 2}), bad(1, 1, MUTIL_SINT32);
  EXPECT_EQ(localfn_wav_grow_chain_set(&ns.m, &bad.m, nullptr, &slots.m, &pos.m), MUTIL_ERR_ILLEGAL_SIZE);
  ASSERT_EQ(localfn_wav_grow_chain_set(&ns.m, &np.m, nullptr, &slots.m, &pos.m), 0);
  EXPECT_EQ(slots.values<int32_t>(), (I{0, 2, 3, 4}));
  EXPECT_EQ(pos.values<int32_t>(), (I{5, 7, 1, 2}));
  Matrix f(1, 1, MUTIL_FLOAT);
  EXPECT_EQ(localfn_wav_grow_chain_set(&ns.m, &np.m, nullptr, &f.m, &pos.m), MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(Partition, SumsChainSupremaPerScaleRow) {
  // W: 3 scale rows, 4 positions; two chains.
  const D w = {1, 0, 0, -4,  //
               2, 0, 0, 3,   //
               0.5, 0, 0, 5};
  Matrix wm(3, 4, MUTIL_DOUBLE, w);
  Matrix pts(5, 2, MUTIL_SINT32, I{0, 0, 1, 0, 2, 0, 0, 3, 1, 3});
  Matrix len(2, 1, MUTIL_SINT32, I{3, 2}), q(2, 1, MUTIL_DOUBLE, D{1, 2}), z(2, 3, MUTIL_DOUBLE);
  ASSERT_EQ(wavuniv_thermodynamic_partition(&wm.m, &pts.m, &len.m, &q.m, nullptr, &z.m), 0);
  // Chain 1 suprema by row: 1, 2, 2; chain 2: 4, 4.
  EXPECT_EQ(z.values<double>(), (D{1 + 4, 2 + 4, 2, 1 + 16, 4 + 16, 4}));
  Matrix narrow(2, 2, MUTIL_DOUBLE), lenbad(2, 1, MUTIL_SINT32, I{3, 3}), lenf(2, 1, MUTIL_FLOAT);
  EXPECT_EQ(wavuniv_thermodynamic_partition(&wm.m, &pts.m, &len.m, &q.m, nullptr, &narrow.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(wavuniv_thermodynamic_partition(&wm.m, &pts.m, &lenbad.m, &q.m, nullptr, &z.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(wavuniv_thermodynamic_partition(&wm.m, &pts.m, &lenf.m, &q.m, nullptr, &z.m), MUTIL_ERR_ILLEGAL_TYPE);
  Matrix qi(2, 1, MUTIL_SINT32);
  EXPECT_EQ(wavuniv_thermodynamic_partition(&wm.m, &pts.m, &len.m, &qi.m, nullptr, &z.m), MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(Partition, TakesTheSkeletonDirectly) {
  const D w = {0, 2, 0, 0, 0, 0,  //
               0, 0, 3, 0, 0, 1};
  Matrix wm(2, 6, MUTIL_DOUBLE, w), map(2, 6, MUTIL_SINT32);
  ASSERT_EQ(wavuniv_transform_modulus_maxima(&wm.m, tol(0), 1, nullptr, &map.m), 0);
  Skeleton s;
  Matrix m2(2, 6, MUTIL_SINT32, map.values<int32_t>());
  ASSERT_EQ(wavuniv_transform_modulus_maxima_skeleton(&m2.m, 1, nullptr, &s.points.m, &s.lengths.m), 0);
  Matrix q(1, 1, MUTIL_DOUBLE, D{1}), z(1, 2, MUTIL_DOUBLE);
  ASSERT_EQ(wavuniv_thermodynamic_partition(&wm.m, &s.points.m, &s.lengths.m, &q.m, nullptr, &z.m), 0);
  EXPECT_EQ(z.values<double>(), (D{2, 3 + 1}));
}

TEST(Spectrum, LegendreTransformSortedByAlpha) {
  Matrix q(3, 1, MUTIL_DOUBLE, D{0, 1, 2}), tau(3, 1, MUTIL_DOUBLE, D{-1, 0, 1});
  Matrix a(2, 1, MUTIL_DOUBLE), f(2, 1, MUTIL_DOUBLE);
  ASSERT_EQ(wavuniv_spectrum_holder(&q.m, &tau.m, nullptr, &a.m, &f.m), 0);
  EXPECT_EQ(a.values<double>(), (D{1, 1}));
  EXPECT_EQ(f.values<double>(), (D{1, 1}));
  // Decreasing slopes come back in increasing alpha with their f.
  Matrix q2(3, 1, MUTIL_DOUBLE, D{0, 1, 2}), t2(3, 1, MUTIL_DOUBLE, D{0, 3, 4});
  ASSERT_EQ(wavuniv_spectrum_holder(&q2.m, &t2.m, nullptr, &a.m, &f.m), 0);
  EXPECT_EQ(a.values<double>(), (D{1, 3}));
  EXPECT_EQ(f.values<double>(), (D{1 * 1 - 3, 3 * 0 - 0}));
  Matrix qq(3, 1, MUTIL_DOUBLE, D{0, 0, 1});
  EXPECT_EQ(wavuniv_spectrum_holder(&qq.m, &tau.m, nullptr, &a.m, &f.m), MUTIL_ERR_DIVIDE_BY_ZERO);
  Matrix a3(3, 1, MUTIL_DOUBLE), f3(3, 1, MUTIL_DOUBLE), af(2, 1, MUTIL_FLOAT);
  EXPECT_EQ(wavuniv_spectrum_holder(&q.m, &tau.m, nullptr, &a3.m, &f3.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(wavuniv_spectrum_holder(&q.m, &tau.m, nullptr, &af.m, &f.m), MUTIL_ERR_ILLEGAL_TYPE);
}

}  // namespace
