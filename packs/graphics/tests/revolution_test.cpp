// Surfaces of revolution: the worked examples, argument errors, counts below 1 and profile
// functions that fail.
#include <cmath>

#include "graphics/revolution.h"
#include "graphics_fixture.h"

namespace graphics_test {
namespace {

class Revolution : public GraphicsTest {};

TEST_F(Revolution, GraphOfAFunctionTurnsAFullCircle) {
  Anyval* f = scalar(1, [](const std::vector<double>& a) { return 2 + a[0]; });
  const Mesh m = read_mesh(RevSurfY(&ctx_, f, number(0), number(1), number(1), number(4)));
  EXPECT_EQ(m.rows, 2);
  EXPECT_EQ(m.cols, 5);
  // The last column repeats the first (up to sin 2π).
  for (int j = 0; j < 2; ++j)
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(m.points[static_cast<size_t>(j)][k], m.points[static_cast<size_t>(8 + j)][k], 1e-15);
  EXPECT_EQ(m.points[1], (std::array<double, 3>{1, 0, 3}));  // u = 1 at angle 0: (u, 0, f(u))
  const Mesh x = read_mesh(RevSurfX(&ctx_, f, number(0), number(1), number(1), number(4)));
  EXPECT_EQ(x.points[1], (std::array<double, 3>{1, 3, 0}));  // (u, f(u) cos 0, f(u) sin 0)
}

TEST_F(Revolution, HalfCylinderFromPoints) {
  Anyval* pairs = reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, 2, 2, {1, 0, 1, 1}, {}));
  Anyval* complex = column({1, 1}, {0, 1});
  const double pi = 3.141592653589793;
  for (Anyval* points : {pairs, complex}) {
    const Mesh m = read_mesh(RevSurfP(&ctx_, points, number(0), number(pi), number(2)));
    ASSERT_EQ(m.rows, 2);
    ASSERT_EQ(m.cols, 3);
    for (int j = 0; j < 2; ++j) {
      EXPECT_EQ(m.points[static_cast<size_t>(j)], (std::array<double, 3>{1, 0, double(j)}));
      EXPECT_EQ(m.points[static_cast<size_t>(2 + j)], (std::array<double, 3>{std::cos(pi / 2), std::sin(pi / 2), double(j)}));
      EXPECT_EQ(m.points[static_cast<size_t>(4 + j)], (std::array<double, 3>{-1, std::sin(pi), double(j)}));
    }
  }
  const Mesh px = read_mesh(RevSurfPX(&ctx_, pairs, number(0), number(pi), number(2)));
  EXPECT_EQ(px.points[1], (std::array<double, 3>{1, 1, 0}));
}

TEST_F(Revolution, ArgumentErrors) {
  Anyval* f = scalar(1, [](const std::vector<double>& a) { return a[0]; });
  Anyval* builtin = reinterpret_cast<Anyval*>(engine_.builtin(1, [](ItsAllocator* gc, Args) { return ts::testing::num(gc, 0); }));
  Anyval* fails = function(1, [this](const std::vector<double>&) { return error("profile failed"); });
  Anyval* text = function(1, [this](const std::vector<double>&) { return ts::testing::str(gc_, "s"); });
  struct Case {
    const char* what;
    Anyval* result;
    ErrorInfo want;
  };
  const Case cases[] = {
      {"built-in", RevSurfXY(&ctx_, builtin, f, number(0), number(1), number(2), number(0), number(1), number(2)),
       {"illegal context", 1, 0}},
      {"fractional count", RevSurfY(&ctx_, f, number(0), number(1), number(2), number(2.5)), {"must be integer", 5, 0}},
      {"complex limit", RevSurfY(&ctx_, f, number(0), number(1, 1), number(2), number(2)), {"must be real", 3, 0}},
      {"count 0", RevSurfY(&ctx_, f, number(0), number(1), number(0), number(2)), {"must be positive integer", 4, 0}},
      {"angle count -1", RevSurfP(&ctx_, column({1, 2}, {0, 1}), number(0), number(1), number(-1)),
       {"must be positive integer", 4, 0}},
      {"profile error", RevSurfX(&ctx_, fails, number(0), number(1), number(2), number(2)), {"profile failed", 1, 0}},
      {"profile not a number", RevSurfXY(&ctx_, f, text, number(0), number(1), number(2), number(0), number(1), number(2)),
       {"this function must return a scalar.", 2, 0}},
      {"complex matrix of two columns", RevSurfP(&ctx_, reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(
                                                     gc_, 1, 2, {1, 2}, {0, 1})),
                                                 number(0), number(1), number(2)),
       {"illegal context", 1, 0}},
      {"real column", RevSurfP(&ctx_, column({1, 2}), number(0), number(1), number(2)), {"illegal context", 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error_of(c.result), c.want);
  }
  engine_.eval_status = 1;
  EXPECT_EQ(error_of(RevSurfY(&ctx_, f, number(0), number(1), number(2), number(2))), (ErrorInfo{"interrupted", 0, 0}));
}

}  // namespace
}  // namespace graphics_test
