// The helpers and the element-wise family over the real collector: collector planes, planes
// kept outside its heap, planes released and planes made on demand.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

#include "gcext/gc_containers.h"
#include "matrix_helpers_test_support.h"
#include "testsupport/test_collector.h"
#include "values/matrix_helpers.h"
#include "values/vectorize.h"

namespace {

using helpers_test::imags;
using helpers_test::reals;
using V = std::vector<double>;

// Planes above 64 KiB lie outside the collector's heap.
constexpr int BIG = 20000;

void k_sqrt(scalar_val& out, const scalar_val& a) {
  const std::complex<double> r = std::sqrt(std::complex<double>(a.rp, a.ip));
  out = {r.real(), r.imag()};
}

class CollectorHelpersTest : public ::testing::Test, public ts::gc_scanned {
 protected:
  void SetUp() override {
    ctx.gc = ts::testing::test_collector();
    ASSERT_NE(ctx.gc, nullptr)
        << "the collector module (target collector) must be built and registered";
  }

  // A one-column array of n elements k + first (and an imaginary plane of -k when asked).
  aMatrix* ramp(int n, double first, bool imaginary) {
    double* re = aMatrix::mkDbl(ctx.gc, n);
    double* im = imaginary ? aMatrix::mkDbl(ctx.gc, n) : nullptr;
    for (int k = 0; k < n; ++k) {
      re[k] = k + first;
      if (im) im[k] = -k;
    }
    return aMatrix::mk(ctx.gc, n, 1, re, im);
  }

  // Makes and drops about 8 MiB of outside planes, which forces collections.
  void churn() {
    for (int k = 0; k < 50; ++k) aMatrix::mk(ctx.gc, BIG, 1, nullptr, nullptr);
  }

  XfnCallContext ctx{nullptr, nullptr};
};

TEST_F(CollectorHelpersTest, LargeResultsWithDroppedAndKeptPlanes) {
  for (int round = 0; round < 20; ++round) {
    // Real results: the imaginary plane made for them goes back to the collector.
    aVector* real = tsNcVectorize(&ctx, k_sqrt, static_cast<aVector*>(ramp(BIG, 0, false)));
    ASSERT_EQ(real->type, Mat);
    EXPECT_EQ(real->data.ivp, nullptr);
    EXPECT_EQ(real->data.rvp[BIG - 1], std::sqrt(BIG - 1.0));
    // Complex results keep both planes.
    aVector* complex = tsNcVectorize(&ctx, k_sqrt, static_cast<aVector*>(ramp(BIG, -1, false)));
    ASSERT_NE(complex->data.ivp, nullptr);
    EXPECT_EQ(complex->data.ivp[0], 1.0);
    EXPECT_EQ(complex->data.rvp[BIG - 1], std::sqrt(BIG - 2.0));
  }
}

TEST_F(CollectorHelpersTest, PureRealReleasesCollectorAndOutsidePlanes) {
  for (int n : {4, BIG}) {
    SCOPED_TRACE(n);
    aMatrix* m = ramp(n, 1, false);
    m->data.ivp = aMatrix::mkDbl(ctx.gc, n);
    EXPECT_TRUE(pure_real(m));
    EXPECT_EQ(m->data.ivp, nullptr);
    churn();
    EXPECT_EQ(m->data.rvp[n - 1], n);
  }
}

TEST_F(CollectorHelpersTest, PlaneMadeOnDemandLivesWithItsArray) {
  aMatrix* source = ramp(BIG, 1, false);
  aMatrix* target = aMatrix::mk(ctx.gc, BIG, 1, nullptr, aMatrix::mkDbl(ctx.gc, BIG));
  ctx.gc->gcFree(reinterpret_cast<unsigned char*>(target->data.rvp));
  target->data.rvp = nullptr;  // as if never stored into
  ASSERT_EQ(MtoVcol(source, 0, static_cast<aVector*>(target)), nullptr);
  ASSERT_NE(target->data.rvp, nullptr);
  source = nullptr;
  churn();
  std::vector<double> want(BIG);
  for (int k = 0; k < BIG; ++k) want[k] = k + 1;
  EXPECT_EQ(std::memcmp(target->data.rvp, want.data(), BIG * sizeof(double)), 0);
}

TEST_F(CollectorHelpersTest, MatrixOperationsOverCollectorPlanes) {
  aMatrix* a = ramp(BIG, 1, true);
  aMatrix* t = nullptr;
  ASSERT_EQ(Mtrans(&ctx, a, t), nullptr);
  aMatrix* product = nullptr;
  ASSERT_EQ(MMprod(&ctx, t, a, product), nullptr);  // 1 x 1: the sum of squares
  double want = 0;
  for (int k = 1; k <= BIG; ++k) want += double(k) * k;
  EXPECT_EQ(product->data.rvp[0], want);
  ASSERT_NE(product->data.ivp, nullptr);
  EXPECT_EQ(product->data.ivp[0], 0.0);
  aMatrix* copy = nullptr;
  ASSERT_EQ(matrix_copy(&ctx, a, copy), nullptr);
  churn();
  EXPECT_EQ(reals(copy), reals(a));
  EXPECT_EQ(imags(copy), imags(a));
}

}  // namespace
