// Mesh and space-curve sampling through the worksheet forms and the plot control's overloads.
#include <cmath>

#include "graphics_fixture.h"
#include "platform/module.h"

namespace graphics_test {
namespace {

class MeshTest : public GraphicsTest {
 protected:
  Anyval* f_ = scalar(2, [](const std::vector<double>& a) { return a[0] * 10 + a[1]; });
  Anyval* g_ = scalar(2, [](const std::vector<double>& a) { return a[0]; });
  Anyval* h_ = scalar(2, [](const std::vector<double>& a) { return a[1]; });
};

TEST_F(MeshTest, DefaultsSampleTwentyByTwentyOverMinusFiveToFive) {
  const Mesh m = read_mesh(mesh({f_}));
  EXPECT_EQ(m.rows, 20);
  EXPECT_EQ(m.cols, 20);
  EXPECT_EQ(m.points.front(), (std::array<double, 3>{-5, -5, -55}));
  EXPECT_EQ(m.points.back(), (std::array<double, 3>{5, 5, 55}));
  // Column order: u changes fastest.
  EXPECT_NEAR(m.points[1][0], -5 + 10.0 / 19, 1e-15);
  EXPECT_EQ(m.points[1][1], -5);

  Anyval* curve = scalar(1, [](const std::vector<double>& a) { return a[0] * a[0]; });
  const Mesh c = read_mesh(space({curve}));
  EXPECT_EQ(c.rows, 20);
  EXPECT_EQ(c.cols, 1);
  EXPECT_EQ(c.points[0], (std::array<double, 3>{-5, -5, 25}));  // (t, t, f(t))
}

TEST_F(MeshTest, ArgumentForms) {
  struct Case {
    const char* what;
    ts::gc_vector<Anyval*> args;
    int rows, cols;
  };
  Anyval* map3 = function(3, [this](const std::vector<double>& p) { return column({p[0], p[1], p[2]}); });
  const Case cases[] = {
      {"corners", {f_, number(2)}, 2, 2},
      {"almost whole count", {f_, number(3.99999999999)}, 3, 3},
      {"nu, nv", {f_, number(3), number(4)}, 3, 4},
      {"count and mapping", {f_, number(3), map3}, 3, 3},
      {"three functions", {f_, g_, h_}, 20, 20},
      {"three functions, counts", {f_, g_, h_, number(10), number(15)}, 10, 15},
      {"ranges", {f_, number(0), number(1), number(0), number(2)}, 20, 20},
      {"ranges and count", {f_, number(0), number(1), number(0), number(2), number(4)}, 4, 4},
      {"ranges, counts", {f_, number(0), number(1), number(0), number(2), number(4), number(5)}, 4, 5},
      {"ranges, count, mapping", {f_, number(0), number(1), number(0), number(2), number(4), map3}, 4, 4},
      {"all of one function", {f_, number(0), number(1), number(0), number(2), number(4), number(5), map3}, 4, 5},
      {"three, ranges, count", {f_, g_, h_, number(0), number(1), number(0), number(2), number(6)}, 6, 6},
      {"three, ranges, counts", {f_, g_, h_, number(0), number(1), number(0), number(2), number(6), number(7)}, 6, 7},
      {"three, everything", {f_, g_, h_, number(0), number(1), number(0), number(2), number(6), number(7), map3}, 6, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Mesh m = read_mesh(mesh(c.args));
    EXPECT_EQ(m.rows, c.rows);
    EXPECT_EQ(m.cols, c.cols);
  }
}

TEST_F(MeshTest, ErrorsAtTheUsersArgument) {
  Anyval* map2 = scalar(2, [](const std::vector<double>&) { return 1.0; });
  Anyval* failing_map = function(3, [this](const std::vector<double>&) { return error("map failed"); });
  Anyval* good_map = function(3, [this](const std::vector<double>& p) { return column({p[0], p[1], p[2]}); });
  Anyval* failing_f = function(2, [this](const std::vector<double>& a) { return a[0] > 0 ? error("f failed") : number(1); });
  Anyval* complex_f = function(2, [this](const std::vector<double>&) { return number(1, 1); });
  struct Case {
    const char* what;
    ts::gc_vector<Anyval*> args;
    ErrorInfo want;
  };
  const Case cases[] = {
      {"no arguments", {}, {"too few arguments", 0, 0}},
      {"eleven", ts::gc_vector<Anyval*>(11, f_), {"too many arguments", 0, 0}},
      {"not a function", {number(1)}, {"must be a function of 2 variables", 1, 0}},
      {"one sample", {f_, number(1)}, {"must be an integer greater than 1", 2, 0}},
      {"fractional count", {f_, number(4.5)}, {"must be integer", 2, 0}},
      {"complex count", {f_, number(4, 1)}, {"must be real", 2, 0}},
      {"NaN count", {f_, number(NAN)}, {"must be real", 2, 0}},
      {"third not a function", {f_, g_, number(1)}, {"must be a function of 2 variables", 3, 0}},
      {"mapping of two parameters", {f_, number(3), number(4), map2}, {"must be a mapping function", 4, 0}},
      {"f fails at a sample", {failing_f, g_, h_, number(10), good_map}, {"f failed", 1, 0}},
      {"count below 2 with three", {f_, g_, h_, number(1), failing_map}, {"must be an integer greater than 1", 4, 0}},
      {"mapping fails", {f_, g_, h_, number(10), failing_map}, {"map failed", 5, 0}},
      {"complex sample", {complex_f}, {"must be real", 1, 0}},
      {"string range", {f_, ts::testing::str(gc_, "a"), number(1), number(0), number(1)}, {"non-scalar value", 2, 0}},
      {"string after the ranges",
       {f_, number(0), number(1), number(0), number(1), ts::testing::str(gc_, "a")},
       {"non-scalar value", 6, 0}},
      {"nine, a number second", {f_, number(1), number(1), number(1), number(1), number(1), number(1), number(1), number(1)},
       {"must be a function of 2 variables", 2, 0}},
      {"complex second count", {f_, g_, h_, number(3), number(4, 1)}, {"must be real", 5, 0}},
      {"three, counts, no mapping", {f_, g_, h_, number(3), number(4), number(5)}, {"must be a mapping function", 6, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error_of(mesh(c.args)), c.want);
  }
}

TEST_F(MeshTest, SpaceForms) {
  Anyval* x = scalar(1, [](const std::vector<double>& a) { return a[0]; });
  Anyval* y = scalar(1, [](const std::vector<double>& a) { return 2 * a[0]; });
  Anyval* z = scalar(1, [](const std::vector<double>& a) { return 3 * a[0]; });
  struct Case {
    const char* what;
    ts::gc_vector<Anyval*> args;
    int rows;
    ErrorInfo error;  // key empty: a curve of `rows` points
  };
  const Case cases[] = {
      {"count", {x, number(7)}, 7, {}},
      {"range", {x, number(0), number(1)}, 20, {}},
      {"range and count", {x, number(0), number(1), number(5)}, 5, {}},
      {"three", {x, y, z}, 20, {}},
      {"three and count", {x, y, z, number(4)}, 4, {}},
      {"three, range", {x, y, z, number(0), number(1)}, 20, {}},
      {"three, range, count", {x, y, z, number(0), number(1), number(9)}, 9, {}},
      {"eight", ts::gc_vector<Anyval*>(8, x), 0, {"too many arguments", 0, 0}},
      {"none", {}, 0, {"too few arguments", 0, 0}},
      {"complex count", {x, number(5, 1)}, 0, {"must be real", 2, 0}},
      {"one sample", {x, y, z, number(1)}, 0, {"must be an integer greater than 1", 4, 0}},
      {"second not a function", {x, y, number(1)}, 0, {"must be a function of 1 variable", 3, 0}},
      {"count, then a string", {x, number(3), ts::testing::str(gc_, "a")}, 0, {"non-scalar value", 3, 0}},
      {"range, count, no mapping", {x, number(0), number(1), number(4), number(5)}, 0, {"must be a mapping function", 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Anyval* r = space(c.args);
    if (!c.error.key.empty()) {
      EXPECT_EQ(error_of(r), c.error);
      continue;
    }
    const Mesh m = read_mesh(r);
    EXPECT_EQ(m.rows, c.rows);
    EXPECT_EQ(m.cols, 1);
  }
  const Mesh three = read_mesh(space({x, y, z, number(0), number(1), number(2)}));
  EXPECT_EQ(three.points[1], (std::array<double, 3>{1, 2, 3}));
}

TEST_F(MeshTest, VectorFunctionsAndMappings) {
  Anyval* vec = function(2, [this](const std::vector<double>& a) { return column({a[0], a[1], 7}); });
  Mesh m = read_mesh(mesh({vec, number(2)}));
  EXPECT_EQ(m.points[3], (std::array<double, 3>{5, 5, 7}));
  Anyval* bad = function(2, [this](const std::vector<double>&) { return column({1, 2}); });
  EXPECT_EQ(error_of(mesh({bad})), (ErrorInfo{"must be a 3 element vector", 1, 0}));
  Anyval* text = function(2, [this](const std::vector<double>&) { return ts::testing::str(gc_, "x"); });
  EXPECT_EQ(error_of(mesh({text})), (ErrorInfo{"function must return a 3 element vector or a scalar", 1, 0}));
  // A mapping of one vector parameter, and a built-in of no fixed arity found by probing.
  Anyval* swap = function(1, [this](const std::vector<double>& p) { return column({p[2], p[1], p[0]}); });
  m = read_mesh(mesh({vec, number(2), swap}));
  EXPECT_EQ(m.points[3], (std::array<double, 3>{7, 5, 5}));
  Anyval* probed = function(0, [this](const std::vector<double>& p) {
    return p.size() == 3 ? column({p[0] + 1, p[1], p[2]}) : error("wrong form");
  });
  m = read_mesh(mesh({vec, number(2), probed}));
  EXPECT_EQ(m.points[0], (std::array<double, 3>{-4, -5, 7}));
  // With a mapping, a scalar function gives the first coordinate.
  Anyval* one = scalar(2, [](const std::vector<double>&) { return 1.0; });
  Anyval* identity = function(1, [this](const std::vector<double>& p) { return column({p[0], p[1], p[2]}); });
  m = read_mesh(mesh({one, number(2), identity}));
  EXPECT_EQ(m.points[1], (std::array<double, 3>{1, 5, -5}));
}

TEST_F(MeshTest, SphericalMappingOfTheUnitRadius) {
  Anyval* one = scalar(2, [](const std::vector<double>&) { return 1.0; });
  const Mesh m = read_mesh(CreateMesh(&ctx_, lambda(one), 0.0, 6.0, 0.0, 3.0, 5, 6, 1));
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 5; ++j) {
      const double u = j * 1.5, v = i * 0.6;
      const auto& p = m.points[static_cast<size_t>(i * 5 + j)];
      EXPECT_NEAR(p[0], std::sin(v) * std::cos(u), 1e-15);
      EXPECT_NEAR(p[1], std::sin(v) * std::sin(u), 1e-15);
      EXPECT_NEAR(p[2], std::cos(v), 1e-15);
    }
  // Cylindrical: (r cos a, r sin a, h); umin above umax runs downwards.
  const Mesh c = read_mesh(CreateMesh(&ctx_, lambda(one), 1.0, 0.0, 0.0, 1.0, 2, 2, 2));
  EXPECT_NEAR(c.points[0][0], std::cos(1.0), 1e-15);
  EXPECT_NEAR(c.points[1][0], 1.0, 1e-15);
}

TEST_F(MeshTest, InterruptionsAndHugeGrids) {
  engine_.eval_status = 1;
  EXPECT_EQ(error_of(mesh({f_})), (ErrorInfo{"interrupted", 0, 0}));
  EXPECT_EQ(error_of(space({scalar(1, [](const std::vector<double>& a) { return a[0]; })})), (ErrorInfo{"interrupted", 0, 0}));
  engine_.eval_status = 0;
  engine_.reset_counts();
  try {
    CreateMesh(&ctx_, lambda(f_), 0.0, 1.0, 0.0, 1.0, 100000, 100000, 0);
    ADD_FAILURE() << "no exception";
  } catch (const CreateMeshException& e) {
    EXPECT_EQ(e.position, 0);
    EXPECT_EQ(e.message, 23);
  }
  EXPECT_EQ(engine_.calls(), 0);
  EXPECT_EQ(error_of(mesh({f_, number(100000)})), (ErrorInfo{"not enough memory", 0, 0}));
}

TEST_F(MeshTest, ThePlotControlBindsTheExportsAndCatchesTheException) {
  HMODULE module = LoadLibraryA("graphics");
  ASSERT_NE(module, nullptr);
  auto mesh1 = reinterpret_cast<GraphicsMeshFn>(GetProcAddress(module, kPlotMeshExport));
  auto mesh3 = reinterpret_cast<GraphicsMesh3Fn>(GetProcAddress(module, kPlotMesh3Export));
  auto space1 = reinterpret_cast<GraphicsSpaceFn>(GetProcAddress(module, kPlotSpaceExport));
  auto space3 = reinterpret_cast<GraphicsSpace3Fn>(GetProcAddress(module, kPlotSpace3Export));
  auto lib_error = reinterpret_cast<GraphicsErrorFn>(GetProcAddress(module, kPlotErrorExport));
  ASSERT_TRUE(mesh1 && mesh3 && space1 && space3 && lib_error);
  try {
    mesh1(&ctx_, lambda(f_), 0.0, 1.0, 0.0, 1.0, 1, 5, 0);
    ADD_FAILURE() << "no exception";
  } catch (const CreateMeshException& e) {
    EXPECT_EQ(e.position, 6);
    EXPECT_EQ(e.message, 54);
    EXPECT_EQ(error_of(lib_error(&ctx_, e.message, e.position)), (ErrorInfo{"must be an integer greater than 1", 6, 0}));
  }
  Anyval* fails = function(2, [this](const std::vector<double>&) { return error("inside"); });
  try {
    mesh3(&ctx_, lambda(f_), lambda(fails), lambda(h_), 0.0, 1.0, 0.0, 1.0, 2, 2, 0);
    ADD_FAILURE() << "no exception";
  } catch (const CreateMeshException& e) {
    EXPECT_EQ(e.position, 2);
    EXPECT_EQ(e.message, 0);
    EXPECT_EQ(error_of(e.error).key, "inside");
  }
  Anyval* t = scalar(1, [](const std::vector<double>& a) { return a[0]; });
  EXPECT_EQ(read_mesh(space1(&ctx_, lambda(t), 0.0, 1.0, 3, 0)).rows, 3);
  EXPECT_EQ(read_mesh(space3(&ctx_, lambda(t), lambda(t), lambda(t), 0.0, 1.0, 4, 2)).rows, 4);
  FreeLibrary(module);
}

}  // namespace
}  // namespace graphics_test
