// Horn-Schunck optical flow: stopping rules, the singular case, a moving ramp and refusals.
#include <cmath>

#include "numlib/video.h"
#include "numlib_fixture.h"

namespace {

using D = std::vector<double>;

// A set of frames f_k(r, c) of one shape and type.
class Frames {
 public:
  template <class F>
  Frames(int count, int rows, int cols, int32_t type, F&& f) {
    const int32_t dims[] = {count};
    EXPECT_EQ(matset_malloc(&set, 1, dims), 0);
    EXPECT_EQ(matset_malloc_matrices(&set, rows, cols, type), 0);
    for (int k = 0; k < count; ++k)
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
          if (type == MUTIL_DOUBLE)
            static_cast<double*>(set.mats[k].data)[r * cols + c] = f(k, r, c);
          else
            static_cast<float*>(set.mats[k].data)[r * cols + c] = float(f(k, r, c));
        }
  }
  ~Frames() {
    matset_free_matrices(&set);
    matset_free(&set);
  }
  _mat_set set{};
};

TEST(OpticalFlow, IdenticalFramesStopAfterOneIteration) {
  Frames f(2, 8, 8, MUTIL_DOUBLE, [](int, int r, int c) { return r * 3.0 + c * c; });
  Matrix u(8, 8, MUTIL_DOUBLE), v(8, 8, MUTIL_DOUBLE);
  int32_t its = -1;
  double change = -1;
  ASSERT_EQ(vidset_optical_flow_horn_schunck(&f.set, 0, 50, 0, 1, nullptr, &u.m, &v.m, &its, &change), 0);
  EXPECT_EQ(its, 1);
  EXPECT_EQ(change, 0);
}

TEST(OpticalFlow, UniformFramesWithoutSmoothnessAreSingular) {
  Frames f(2, 6, 6, MUTIL_DOUBLE, [](int k, int, int) { return 1.0 + k; });
  Matrix u(6, 6, MUTIL_DOUBLE), v(6, 6, MUTIL_DOUBLE);
  EXPECT_EQ(vidset_optical_flow_horn_schunck(&f.set, 0, 5, 0, 0, nullptr, &u.m, &v.m, nullptr, nullptr),
            MUTIL_ERR_SINGULAR_MATRIX);
}

TEST(OpticalFlow, SmallFramesClearTheStartAndStop) {
  Frames f(2, 4, 4, MUTIL_DOUBLE, [](int k, int r, int c) { return r + c + k; });
  Matrix u(4, 4, MUTIL_DOUBLE, D(16, 1.0)), v(4, 4, MUTIL_DOUBLE, D(16, 0.5));
  int32_t its = 0;
  double change = 0;
  ASSERT_EQ(vidset_optical_flow_horn_schunck(&f.set, 0, 10, 0, 1, nullptr, &u.m, &v.m, &its, &change), 0);
  EXPECT_EQ(its, 2);
  EXPECT_EQ(change, 0);
  EXPECT_EQ(u.values<double>(), D(16, 0.0));
  // The first iteration's change is the start's sum of squares.
  Matrix u1(4, 4, MUTIL_DOUBLE, D(16, 1.0)), v1(4, 4, MUTIL_DOUBLE, D(16, 0.5));
  ASSERT_EQ(vidset_optical_flow_horn_schunck(&f.set, 0, 1, 0, 1, nullptr, &u1.m, &v1.m, &its, &change), 0);
  EXPECT_EQ(its, 1);
  EXPECT_DOUBLE_EQ(change, 16 * 1.25);
  // A tolerance at the starting change: no iteration.
  ASSERT_EQ(vidset_optical_flow_horn_schunck(&f.set, 0, 1, 1e37, 1, nullptr, &u1.m, &v1.m, &its, &change), 0);
  EXPECT_EQ(its, 0);
  EXPECT_EQ(change, 1e37);
}

TEST(OpticalFlow, RampMovingAlongColumnsGivesColumnFlow) {
  // f(r, c, t) = 2 (c - t): one column per frame along increasing column index.
  for (const int kind : {0, 1, 2}) {
    Frames f(5, 16, 16, MUTIL_DOUBLE, [](int k, int, int c) { return 2.0 * (c - k); });
    Matrix u(16, 16, MUTIL_DOUBLE), v(16, 16, MUTIL_DOUBLE);
    int32_t its = 0;
    ASSERT_EQ(vidset_optical_flow_horn_schunck(&f.set, kind, 500, 1e-20, 0.1, nullptr, &u.m, &v.m, &its, nullptr), 0);
    const double* uv = u.data<double>();
    const double* vv = v.data<double>();
    EXPECT_NEAR(vv[8 * 16 + 8], 1, 0.05) << kind;
    EXPECT_NEAR(uv[8 * 16 + 8], 0, 1e-9) << kind;
  }
}

TEST(OpticalFlow, Refusals) {
  Frames f4(4, 6, 6, MUTIL_DOUBLE, [](int, int, int) { return 0.0; });
  Frames one(1, 6, 6, MUTIL_DOUBLE, [](int, int, int) { return 0.0; });
  Frames fl(2, 6, 6, MUTIL_FLOAT, [](int, int, int) { return 0.0; });
  Matrix u(6, 6, MUTIL_DOUBLE), v(6, 6, MUTIL_DOUBLE), small(5, 6, MUTIL_DOUBLE);
  Matrix uf(6, 6, MUTIL_FLOAT), vf(6, 6, MUTIL_FLOAT);
  auto run = [&](const _mat_set& s, int kind, int its, double alpha, _univ_mat* a, _univ_mat* b) {
    return vidset_optical_flow_horn_schunck(&s, kind, its, 0, alpha, nullptr, a, b, nullptr, nullptr);
  };
  EXPECT_EQ(run(f4.set, 2, 5, 1, &u.m, &v.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(run(f4.set, 3, 5, 1, &u.m, &v.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(run(one.set, 0, 5, 1, &u.m, &v.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(run(f4.set, 0, 0, 1, &u.m, &v.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(run(f4.set, 0, 5, -1, &u.m, &v.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(run(f4.set, 0, 5, 1, &small.m, &v.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(run(fl.set, 0, 5, 1, &uf.m, &vf.m), MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(OpticalFlow, Interruption) {
  StopContext stop;
  Frames f(2, 32, 32, MUTIL_DOUBLE, [](int k, int r, int c) { return std::sin(r * 0.3 + c * 0.2 - k); });
  Matrix u(32, 32, MUTIL_DOUBLE), v(32, 32, MUTIL_DOUBLE);
  EXPECT_EQ(vidset_optical_flow_horn_schunck(&f.set, 0, 100, 0, 1, &stop.ctx, &u.m, &v.m, nullptr, nullptr),
            MUTIL_ERR_INTERRUPT);
}

}  // namespace
