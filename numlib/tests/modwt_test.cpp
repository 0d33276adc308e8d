// The maximum-overlap wavelet transform against waveslim (data/make_wavelet_references.R),
// its packets and inverse, and its refusals.
#include <cmath>
#include <fstream>
#include <sstream>

#include "numlib/wavelet.h"
#include "numlib_fixture.h"

namespace {

using D = std::vector<double>;

D read_array(std::istringstream& in) {
  size_t n = 0;
  in >> n;
  D v(n);
  for (double& x : v) in >> x;
  return v;
}

double cell(const Matrix& m, int r, int c) {
  return static_cast<const double*>(m.m.data)[r * m.m.ncol + c];
}

// Forward transform, then the inverse of [V_J | W_J .. W_1] back to the signal.
TEST(MaximumOverlap, AgainstWaveslimAndInverse) {
  std::ifstream in(std::string(TS_TEST_DATA_DIR) + "/wavelet_references.txt");
  ASSERT_TRUE(in.good());
  std::string text;
  int cases = 0;
  while (std::getline(in, text)) {
    std::istringstream words(text);
    std::string kind, name;
    int n = 0, J = 0, L = 0;
    words >> kind;
    if (kind != "modwt") continue;
    words >> name >> n >> J >> L;
    const D x = read_array(words), h = read_array(words), g = read_array(words);
    Matrix xs(n, 1, MUTIL_DOUBLE, x), hf(L, 1, MUTIL_DOUBLE, h), gf(L, 1, MUTIL_DOUBLE, g);
    Matrix w(n, J, MUTIL_DOUBLE), v(n, J, MUTIL_DOUBLE);
    ASSERT_EQ(wavuniv_transform_maximum_overlap(&xs.m, &hf.m, &gf.m, J, nullptr, &w.m, &v.m), 0);
    for (int j = 0; j < J; ++j) {
      const D want = read_array(words);
      for (int t = 0; t < n; ++t)
        ASSERT_NEAR(cell(w, t, j), want[size_t(t)], 1e-12) << name << " " << n << " W" << j + 1;
    }
    const D vj = read_array(words);
    for (int t = 0; t < n; ++t) ASSERT_NEAR(cell(v, t, J - 1), vj[size_t(t)], 1e-12) << name;
    Matrix coefs(n, J + 1, MUTIL_DOUBLE), out(n, J + 1, MUTIL_DOUBLE);
    for (int t = 0; t < n; ++t) {
      coefs.data<double>()[t * (J + 1)] = cell(v, t, J - 1);
      for (int c = 1; c <= J; ++c) coefs.data<double>()[t * (J + 1) + c] = cell(w, t, J - c);
    }
    ASSERT_EQ(wavuniv_transform_maximum_overlap_inverse(&coefs.m, &hf.m, &gf.m, J, nullptr, &out.m), 0);
    for (int t = 0; t < n; ++t) {
      // waveslim keeps the longer filters to 8 digits, so they are orthonormal to about 1e-9.
      ASSERT_NEAR(cell(out, t, J), x[size_t(t)], 1e-9) << name << " inverse";
      // Column c holds V_(J-c): column J - 1 is V_1.
      if (J > 1) {
        ASSERT_NEAR(cell(out, t, J - 1), cell(v, t, 0), 1e-9);
      }
    }
    ++cases;
  }
  EXPECT_EQ(cases, 9);
}

struct Haar : ::testing::Test {
  Matrix h{2, 1, MUTIL_DOUBLE, D{M_SQRT1_2, -M_SQRT1_2}};
  Matrix g{2, 1, MUTIL_DOUBLE, D{M_SQRT1_2, M_SQRT1_2}};
};

TEST_F(Haar, ConstantSignalAndLevelLimit) {
  Matrix x(8, 1, MUTIL_UINT8, std::vector<uint8_t>(8, 5));
  Matrix w(8, 3, MUTIL_DOUBLE), v(8, 3, MUTIL_DOUBLE);
  ASSERT_EQ(wavuniv_transform_maximum_overlap(&x.m, &h.m, &g.m, 3, nullptr, &w.m, &v.m), 0);
  for (double e : w.values<double>()) EXPECT_NEAR(e, 0, 1e-15);
  for (double e : v.values<double>()) EXPECT_NEAR(e, 5, 1e-14);
  Matrix w4(8, 4, MUTIL_DOUBLE), v4(8, 4, MUTIL_DOUBLE);
  EXPECT_EQ(wavuniv_transform_maximum_overlap(&x.m, &h.m, &g.m, 4, nullptr, &w4.m, &v4.m),
            MUTIL_ERR_ILLEGAL_SIZE);
}

TEST_F(Haar, ScalingOutputIsChecked) {
  // A missing or misshapen scaling output was written through unchecked.
  Matrix x(8, 1, MUTIL_DOUBLE), w(8, 2, MUTIL_DOUBLE), v_small(4, 2, MUTIL_DOUBLE), v_wide(8, 3, MUTIL_DOUBLE);
  EXPECT_EQ(wavuniv_transform_maximum_overlap(&x.m, &h.m, &g.m, 2, nullptr, &w.m, nullptr),
            MUTIL_ERR_NULL_POINTER);
  EXPECT_EQ(wavuniv_transform_maximum_overlap(&x.m, &h.m, &g.m, 2, nullptr, &w.m, &v_small.m),
            MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(wavuniv_transform_maximum_overlap(&x.m, &h.m, &g.m, 2, nullptr, &w.m, &v_wide.m),
            MUTIL_ERR_ILLEGAL_SIZE);
}

TEST_F(Haar, Refusals) {
  Matrix x2(8, 2, MUTIL_DOUBLE), x(8, 1, MUTIL_DOUBLE), w(8, 2, MUTIL_DOUBLE), v(8, 2, MUTIL_DOUBLE);
  Matrix g3(3, 1, MUTIL_DOUBLE), hf(2, 1, MUTIL_FLOAT);
  EXPECT_EQ(wavuniv_transform_maximum_overlap(&x2.m, &h.m, &g.m, 2, nullptr, &w.m, &v.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(wavuniv_transform_maximum_overlap(&x.m, &h.m, &g3.m, 2, nullptr, &w.m, &v.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(wavuniv_transform_maximum_overlap(&x.m, &hf.m, &g.m, 2, nullptr, &w.m, &v.m), MUTIL_ERR_ILLEGAL_TYPE);
}

TEST_F(Haar, PacketsAgreeWithTheForwardTransform) {
  D xs(16);
  for (int i = 0; i < 16; ++i) xs[size_t(i)] = std::sin(i * 0.7) + i * 0.1;
  Matrix x(16, 1, MUTIL_DOUBLE, xs), p(16, 7, MUTIL_DOUBLE), w(16, 2, MUTIL_DOUBLE), v(16, 2, MUTIL_DOUBLE);
  ASSERT_EQ(wavuniv_transform_maximum_overlap_packet(&x.m, &h.m, &g.m, 2, nullptr, &p.m), 0);
  ASSERT_EQ(wavuniv_transform_maximum_overlap(&x.m, &h.m, &g.m, 2, nullptr, &w.m, &v.m), 0);
  for (int t = 0; t < 16; ++t) {
    EXPECT_EQ(cell(p, t, 0), xs[size_t(t)]);
    EXPECT_NEAR(cell(p, t, 1), cell(v, t, 0), 1e-14);
    EXPECT_NEAR(cell(p, t, 2), cell(w, t, 0), 1e-14);
    // Level 2 in sequency order: node 3 = g(g), node 4 = h(g).
    EXPECT_NEAR(cell(p, t, 3), cell(v, t, 1), 1e-14);
    EXPECT_NEAR(cell(p, t, 4), cell(w, t, 1), 1e-14);
  }
  Matrix bad(16, 6, MUTIL_DOUBLE);
  EXPECT_EQ(wavuniv_transform_maximum_overlap_packet(&x.m, &h.m, &g.m, 2, nullptr, &bad.m), MUTIL_ERR_ILLEGAL_SIZE);
}

TEST_F(Haar, InverseOfNoLevelsCopies) {
  Matrix c(4, 1, MUTIL_DOUBLE, D{1, 2, 3, 4}), o(4, 1, MUTIL_DOUBLE);
  ASSERT_EQ(wavuniv_transform_maximum_overlap_inverse(&c.m, &h.m, &g.m, 0, nullptr, &o.m), 0);
  EXPECT_EQ(o.values<double>(), (D{1, 2, 3, 4}));
}

TEST_F(Haar, Interruption) {
  StopContext stop;
  Matrix x(64, 1, MUTIL_DOUBLE), w(64, 3, MUTIL_DOUBLE), v(64, 3, MUTIL_DOUBLE);
  EXPECT_EQ(wavuniv_transform_maximum_overlap(&x.m, &h.m, &g.m, 3, &stop.ctx, &w.m, &v.m), MUTIL_ERR_INTERRUPT);
}

}  // namespace
