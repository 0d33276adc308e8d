// Bilinear sampling, snakes and minimal paths on small hand-computed images.
#include <algorithm>
#include <cmath>

#include "image_analysis_table.h"
#include "numlib/image_contours.h"
#include "numlib/image_geometry.h"

namespace {

using namespace image_tests;

struct OwnedChain {
  ~OwnedChain() { pgn_chain_free(&c); }
  _pgn_chain c{};
};
struct OwnedMatrix {
  ~OwnedMatrix() { matuniv_free(&m); }
  std::vector<double> values() const {
    const double* d = static_cast<const double*>(m.data);
    return std::vector<double>(d, d + m.nelem);
  }
  _univ_mat m{};
};

TEST(ImageSampling, BilinearBetweenPixels) {
  // Rows start with 10, 20, 30; pixel (2, 3) is 7.
  Matrix image(3, 4, MUTIL_SINT16, std::vector<int16_t>{10, 1, 2, 3, 20, 4, 5, 6, 30, 8, 9, 7});
  struct Case {
    double row, col, want;
  };
  for (const Case& k : {Case{2, 3, 7}, Case{0.5, 0, 15}, Case{-0.5, 0, 5}, Case{2.25, 0, 22.5},
                        Case{1.5, 0.5, (20 + 4 + 30 + 8) / 4.0}, Case{-40, 300, 0}}) {
    double v = -1;
    ASSERT_EQ(imguniv_interpolate_linear(&image.m, k.row, k.col, nullptr, &v), 0);
    EXPECT_DOUBLE_EQ(v, k.want) << k.row << "," << k.col;
  }
  EXPECT_EQ(imguniv_interpolate_linear(&image.m, 0, 0, nullptr, nullptr),
            MUTIL_ERR_NULL_POINTER);
  _univ_mat bad = image.m;
  bad.type = 1;
  double v;
  EXPECT_EQ(imguniv_interpolate_linear(&bad, 0, 0, nullptr, &v), MUTIL_ERR_ILLEGAL_TYPE);
  StopContext stop;
  EXPECT_EQ(imguniv_interpolate_linear(&image.m, 0.5, 0, &stop.ctx, &v), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(v, 15);
}

TEST(MinimalPaths, ArrivalTimesOfAConstantPotential) {
  Matrix potential(5, 5, MUTIL_DOUBLE, std::vector<double>(25, 1.0));
  Matrix times(5, 5, MUTIL_DOUBLE);
  ASSERT_EQ(imguniv_minpath_levelset_from_potential(&potential.m, 2, 2, nullptr, &times.m), 0);
  const auto t = times.values<double>();
  EXPECT_EQ(t[12], 0);
  for (int k : {7, 11, 13, 17}) EXPECT_EQ(t[size_t(k)], 1) << k;
  for (int k : {6, 8, 16, 18}) EXPECT_DOUBLE_EQ(t[size_t(k)], 1 + std::sqrt(0.5)) << k;
  // Symmetric and growing outwards; a source in the corner propagates too.
  EXPECT_DOUBLE_EQ(t[0], t[24]);
  EXPECT_GT(t[0], t[6]);
  ASSERT_EQ(imguniv_minpath_levelset_from_potential(&potential.m, 0, 0, nullptr, &times.m), 0);
  EXPECT_EQ(times.values<double>()[4], 4);
  // A 3 x 3 image with the source in the middle needs more queue entries than a quarter of its
  // pixels.
  Matrix small(3, 3, MUTIL_DOUBLE, std::vector<double>(9, 2.0));
  Matrix st(3, 3, MUTIL_DOUBLE);
  ASSERT_EQ(imguniv_minpath_levelset_from_potential(&small.m, 1, 1, nullptr, &st.m), 0);
  EXPECT_EQ(st.values<double>()[1], 2);
  EXPECT_DOUBLE_EQ(st.values<double>()[0], 2 + std::sqrt(2.0));
}

TEST(MinimalPaths, PathsFollowTheCheapestPixels) {
  Matrix flat(20, 20, MUTIL_DOUBLE, std::vector<double>(400, 1.0));
  OwnedChain chain;
  OwnedMatrix poly;
  ASSERT_EQ(imguniv_minpath_from_potential(&flat.m, 0, 0, 0, 5, nullptr, &chain.c, &poly.m), 0);
  ASSERT_EQ(chain.c.length, 1);
  EXPECT_EQ(chain.c.codes[0], 4);
  EXPECT_EQ(chain.c.runs[0], 5);
  EXPECT_EQ(chain.c.start_row, 0);
  EXPECT_EQ(chain.c.start_col, 5);
  EXPECT_EQ(poly.m.type, MUTIL_DOUBLE);
  EXPECT_EQ(poly.values(), (std::vector<double>{0, 5, 0, 0}));
  // Target equal to the source.
  OwnedMatrix alone;
  ASSERT_EQ(imguniv_minpath_from_potential(&flat.m, 3, 4, 3, 4, nullptr, nullptr, &alone.m), 0);
  EXPECT_EQ(alone.values(), (std::vector<double>{3, 4}));
  // A cheap corridor around an expensive block: the path goes round it.
  const std::vector<std::string> wall{".....", ".###.", ".###.", ".###.", "....."};
  std::vector<double> cost;
  for (uint8_t w : picture(wall)) cost.push_back(w ? 100 : 1);
  Matrix costs(5, 5, MUTIL_DOUBLE, cost);
  OwnedMatrix around;
  ASSERT_EQ(imguniv_minpath_from_potential(&costs.m, 0, 2, 4, 2, nullptr, nullptr, &around.m), 0);
  const auto v = around.values();
  for (size_t k = 0; k < v.size(); k += 2) {
    const int r = int(v[k]), c = int(v[k + 1]);
    EXPECT_TRUE(r == 0 || r == 4 || c == 0 || c == 4) << r << "," << c;
  }
  // Equal arrival times send the path to the neighbour scanned first (up before left).
  Matrix times(3, 3, MUTIL_DOUBLE, std::vector<double>{0, 1, 2, 1, 2, 3, 2, 3, 4});
  OwnedChain tie;
  ASSERT_EQ(imguniv_minpath_from_levelset(&times.m, 0, 0, 1, 1, nullptr, &tie.c, nullptr), 0);
  ASSERT_EQ(tie.c.length, 2);
  EXPECT_EQ(tie.c.codes[0], 6);
  EXPECT_EQ(tie.c.codes[1], 4);
}

TEST(MinimalPaths, RefusesBadArguments) {
  Matrix p(4, 4, MUTIL_DOUBLE, std::vector<double>(16, 1.0));
  Matrix t(4, 4, MUTIL_DOUBLE);
  Matrix t3(3, 4, MUTIL_DOUBLE);
  Matrix u8(4, 4, MUTIL_UINT8);
  OwnedChain chain;
  EXPECT_EQ(imguniv_minpath_levelset_from_potential(&p.m, 0, 0, nullptr, &p.m),
            MUTIL_ERR_ILLEGAL_ADDRESS);
  EXPECT_EQ(imguniv_minpath_levelset_from_potential(&p.m, 0, 0, nullptr, &t3.m),
            MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(imguniv_minpath_levelset_from_potential(&u8.m, 0, 0, nullptr, &t.m),
            MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imguniv_minpath_levelset_from_potential(&p.m, 4, 0, nullptr, &t.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_minpath_from_potential(&p.m, 0, 0, 1, 1, nullptr, nullptr, nullptr),
            MUTIL_ERR_NULL_POINTER);
  EXPECT_EQ(imguniv_minpath_from_potential(&p.m, 0, 0, 1, -1, nullptr, &chain.c, nullptr),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_minpath_from_levelset(&u8.m, 0, 0, 1, 1, nullptr, &chain.c, nullptr),
            MUTIL_ERR_ILLEGAL_TYPE);
  StopContext stop;
  EXPECT_EQ(imguniv_minpath_levelset_from_potential(&p.m, 0, 0, &stop.ctx, &t.m),
            MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(imguniv_minpath_from_levelset(&p.m, 0, 0, 1, 1, &stop.ctx, &chain.c, nullptr),
            MUTIL_ERR_INTERRUPT);
}

TEST(MinimalPaths, PotentialIsTheDistanceToCannyEdges) {
  // A vertical step between columns 7 and 8.
  std::vector<uint8_t> step(16 * 16);
  for (int r = 0; r < 16; ++r)
    for (int c = 8; c < 16; ++c) step[size_t(r * 16 + c)] = 200;
  Matrix image(16, 16, MUTIL_UINT8, step);
  Matrix potential(16, 16, MUTIL_DOUBLE);
  ASSERT_EQ(imguniv_potential_canny(&image.m, 1.0, 0.1, 0.2, nullptr, &potential.m), 0);
  const auto v = potential.values<double>();
  int zeros = 0;
  for (int r = 2; r < 14; ++r) {
    const double* row = &v[size_t(r * 16)];
    EXPECT_TRUE(row[7] == 0 || row[8] == 0) << r;
    EXPECT_GE(row[0], 6) << r;
    for (int c = 0; c < 16; ++c) zeros += row[c] == 0;
  }
  EXPECT_GT(zeros, 10);
  Matrix wrong(16, 16, MUTIL_FLOAT);
  EXPECT_EQ(imguniv_potential_canny(&image.m, 1.0, 0.1, 0.2, nullptr, &wrong.m),
            MUTIL_ERR_ILLEGAL_TYPE);
}

// A bright 20 x 20 square in a 40 x 40 image and a closed square around it.
struct SnakeScene {
  SnakeScene() : image(40, 40, MUTIL_DOUBLE), initial(4, 2, MUTIL_DOUBLE,
                                                      std::vector<double>{5, 5, 34, 5, 34, 34,
                                                                          5, 34}) {
    double* d = image.data<double>();
    for (int r = 10; r < 30; ++r)
      for (int c = 10; c < 30; ++c) d[r * 40 + c] = 100;
  }
  Matrix image;
  Matrix initial;
};

TEST(Snakes, SettleTowardsTheEdges) {
  SnakeScene scene;
  Matrix contour(40, 2, MUTIL_DOUBLE);
  snake_params out{};
  ASSERT_EQ(imguniv_snake(&scene.image.m, &scene.initial.m, 2.0, false, nullptr, nullptr, &out,
                          &contour.m),
            0);
  EXPECT_GT(out.max_iterations, 0);
  EXPECT_LE(out.max_iterations, 50);
  EXPECT_EQ(out.alpha, 1.0);
  EXPECT_EQ(out.gamma, 1.0);
  EXPECT_EQ(out.step, 0.5);
  // Every point ends near the square's outline (pixel edges at 9.5 and 29.5; the rigidity
  // rounds the corners).
  const auto v = contour.values<double>();
  for (size_t k = 0; k < v.size(); k += 2) {
    const double x = v[k], y = v[k + 1];
    const double inside = std::min({x - 9.5, 29.5 - x, y - 9.5, 29.5 - y});
    EXPECT_LT(std::fabs(inside), 3.0) << x << "," << y;
  }
}

TEST(Snakes, ParametersAndStopping) {
  SnakeScene scene;
  Matrix contour(8, 2, MUTIL_DOUBLE);
  snake_params p{1, 1, 1, 1, 0.5, 50, 0.05, 1.0};
  snake_params out{};
  ASSERT_EQ(imguniv_snake(&scene.image.m, &scene.initial.m, 1.0, false, &p, nullptr, &out,
                          &contour.m),
            0);
  EXPECT_EQ(out.max_iterations, 0);
  EXPECT_EQ(contour.values<double>(), (std::vector<double>{5, 5, 19.5, 5, 34, 5, 34, 19.5, 34,
                                                           34, 19.5, 34, 5, 34, 5, 19.5}));
  struct Bad {
    snake_params p;
    bool automatic;
  };
  for (const Bad& k : {Bad{{2, 1, 1, 1, 0.5, 50, 0.05, 0.05}, false},
                       Bad{{1, -1, 1, 1, 0.5, 50, 0.05, 0.05}, false},
                       Bad{{1, 1, 1, 1, 0, 50, 0.05, 0.05}, true},
                       Bad{{1, 1, 1, 1, 0.5, 0, 0.05, 0.05}, false},
                       Bad{{1, 1, 1, 1, 0.5, 50, -1, 0.05}, false}})
    EXPECT_EQ(imguniv_snake(&scene.image.m, &scene.initial.m, 1.0, k.automatic, &k.p, nullptr,
                            &out, &contour.m),
              MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_snake(&scene.image.m, &scene.initial.m, 1.0, false, &p, nullptr, nullptr,
                          &contour.m),
            MUTIL_ERR_NULL_POINTER);
  Matrix small(10, 40, MUTIL_DOUBLE);
  EXPECT_EQ(imguniv_snake(&small.m, &scene.initial.m, 3.0, false, &p, nullptr, &out, &contour.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  Matrix two(2, 2, MUTIL_DOUBLE);
  EXPECT_EQ(imguniv_snake(&scene.image.m, &scene.initial.m, 1.0, false, &p, nullptr, &out,
                          &two.m),
            MUTIL_ERR_ILLEGAL_SIZE);
}

TEST(Snakes, EdgeEnergyChecksItsOutput) {
  SnakeScene scene;
  Matrix energy(40, 40, MUTIL_DOUBLE);
  ASSERT_EQ(imguniv_snake_edge_energy(&scene.image.m, 1.0, nullptr, &energy.m), 0);
  const auto e = energy.values<double>();
  EXPECT_NEAR(e[0], 1, 1e-9);           // flat: no gradient
  EXPECT_LT(e[size_t(20 * 40 + 10)], 0.2);  // on the edge
  Matrix bytes(40, 40, MUTIL_UINT8);
  EXPECT_EQ(imguniv_snake_edge_energy(&scene.image.m, 1.0, nullptr, &bytes.m),
            MUTIL_ERR_ILLEGAL_TYPE);
  Matrix smaller(20, 40, MUTIL_DOUBLE);
  EXPECT_EQ(imguniv_snake_edge_energy(&scene.image.m, 1.0, nullptr, &smaller.m),
            MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(imguniv_snake_edge_energy(&scene.image.m, 0, nullptr, &energy.m),
            MUTIL_ERR_ILLEGAL_VALUE);
}

TEST(Snakes, MinimisationFaultsAreReported) {
  SnakeScene scene;
  Matrix zero(40, 40, MUTIL_DOUBLE);
  Matrix contour(12, 2, MUTIL_DOUBLE);
  snake_params out{};
  // Automatic weights over an energy of 0 have no finite image weight.
  EXPECT_EQ(imguniv_snake_minimize(&zero.m, &zero.m, &zero.m, &scene.initial.m, true, nullptr,
                                   nullptr, &out, &contour.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  // A force that is not a number: the candidate is refused and the initial contour stays.
  Matrix nan_grad(40, 40, MUTIL_DOUBLE, std::vector<double>(1600, std::nan("")));
  Matrix one(40, 40, MUTIL_DOUBLE, std::vector<double>(1600, 1.0));
  EXPECT_EQ(imguniv_snake_minimize(&one.m, &nan_grad.m, &zero.m, &scene.initial.m, false,
                                   nullptr, nullptr, &out, &contour.m),
            MUTIL_ERR_NOT_CONVERGING);
  EXPECT_EQ(out.max_iterations, 0);
  EXPECT_EQ(contour.values<double>()[0], 5);
  // A huge force: the step halves, but only a bounded number of times.
  Matrix huge(40, 40, MUTIL_DOUBLE, std::vector<double>(1600, 1e300));
  EXPECT_EQ(imguniv_snake_minimize(&one.m, &huge.m, &huge.m, &scene.initial.m, false, nullptr,
                                   nullptr, &out, &contour.m),
            MUTIL_ERR_NOT_CONVERGING);
  EXPECT_LT(out.step, 1e-15);
  // A moderate force: the step is halved and the reduced step reported.
  Matrix strong(40, 40, MUTIL_DOUBLE, std::vector<double>(1600, 30.0));
  snake_params p{1, 1, 1, 1, 0.5, 3, 0.05, 0.05};
  EXPECT_EQ(imguniv_snake_minimize(&one.m, &strong.m, &zero.m, &scene.initial.m, false, &p,
                                   nullptr, &out, &contour.m),
            MUTIL_ERR_NOT_CONVERGING);
  EXPECT_LT(out.step, 0.5);
  EXPECT_EQ(out.max_iterations, 3);
  Matrix bytes(40, 40, MUTIL_UINT8);
  EXPECT_EQ(imguniv_snake_minimize(&bytes.m, &zero.m, &zero.m, &scene.initial.m, false, nullptr,
                                   nullptr, &out, &contour.m),
            MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(Snakes, AutomaticWeightsChangeEveryFifthIteration) {
  // The square resampled to 8 points 14.5 apart: continuity 8 x 7.25, curvature at the four
  // corners 14.5 sqrt 2 / 2 each, image term 8 on an energy of 1.
  SnakeScene scene;
  Matrix energy(40, 40, MUTIL_DOUBLE, std::vector<double>(1600, 1.0));
  Matrix zero(40, 40, MUTIL_DOUBLE);
  Matrix contour(8, 2, MUTIL_DOUBLE);
  const double alpha = 8 / (2 * 58.0), beta = 8 / (2 * 4 * 14.5 * std::sqrt(2.0) / 2);
  for (int iterations : {4, 5}) {
    snake_params p{1, 1, 1, 1, 0.5, iterations, 0.05, 0};
    snake_params out{};
    EXPECT_EQ(imguniv_snake_minimize(&energy.m, &zero.m, &zero.m, &scene.initial.m, true, &p,
                                     nullptr, &out, &contour.m),
              MUTIL_ERR_NOT_CONVERGING);
    EXPECT_EQ(out.max_iterations, iterations);
    if (iterations == 4) {
      EXPECT_NEAR(out.alpha, alpha, 1e-12);
      EXPECT_NEAR(out.beta, beta, 1e-12);
      EXPECT_NEAR(out.gamma, 0.5, 1e-12);
    } else {
      // The contour has shrunk: its continuity fell, so alpha rose.
      EXPECT_GT(out.alpha, alpha * 1.01);
    }
  }
}

TEST(Snakes, InterruptionKeepsTheLastAcceptedContour) {
  SnakeScene scene;
  Matrix contour(8, 2, MUTIL_DOUBLE);
  snake_params out{};
  StopContext stop;
  EXPECT_EQ(imguniv_snake(&scene.image.m, &scene.initial.m, 1.0, false, nullptr, &stop.ctx, &out,
                          &contour.m),
            MUTIL_ERR_INTERRUPT);
  EXPECT_GT(stop.engine.polls, 0);
  // Stopped once the initial polygon has been resampled into the contour.
  struct LateStop : ts::testing::FakeEngine {
    HRESULT ContinuingAction(int32_t) override { return ++polls > 1 ? 1 : 0; }
    int polls = 0;
  } late;
  XfnCallContext ctx{nullptr, &late};
  Matrix energy(40, 40, MUTIL_DOUBLE, std::vector<double>(1600, 1.0));
  Matrix zero(40, 40, MUTIL_DOUBLE);
  EXPECT_EQ(imguniv_snake_minimize(&energy.m, &zero.m, &zero.m, &scene.initial.m, false, nullptr,
                                   &ctx, &out, &contour.m),
            MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(late.polls, 2);
  EXPECT_EQ(contour.values<double>(), (std::vector<double>{5, 5, 19.5, 5, 34, 5, 34, 19.5, 34,
                                                           34, 19.5, 34, 5, 34, 5, 19.5}));
}

}  // namespace
