// Coordinate transforms (against numpy), their argument forms, the unit rules and the table.
#include <cmath>
#include <string>

#include "graphics_fixture.h"
#include "testsupport/pack_table.h"
#include "values/constants.h"
#include "values/signatures.h"

namespace graphics_test {
namespace {

struct Reference {
  int transform;
  double in[3];
  double out[3];
};
// The table lists each row flat: {transform, in..., out...}.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-braces"
const Reference kReference[] = {
#include "data/transform_reference.inc"
};
#pragma GCC diagnostic pop

using Entry = Anyval* (*)(XfnCallContext*, int32_t, Anyval**);
struct Transform {
  const char* name;
  Entry entry;
  int k;
};
const Transform kTransforms[] = {
    {"pol2xy", &CircularPolarToCartesian, 2}, {"xy2pol", &CartesianToCircularPolar, 2},
    {"cyl2xyz", &CylindricalToCartesian, 3},  {"xyz2cyl", &CartesianToCylindrical, 3},
    {"sph2xyz", &SphericalPolarToCartesian, 3}, {"xyz2sph", &CartesianToSphericalPolar, 3},
};

class Transforms : public GraphicsTest {
 protected:
  Anyval* call(int t, ts::gc_vector<Anyval*> args) {
    return kTransforms[t].entry(&ctx_, static_cast<int32_t>(args.size()), args.data());
  }
  std::vector<double> values(const Anyval* v) {
    if (!is_kind(v, Mat)) {
      ADD_FAILURE() << error_of(v);
      return {};
    }
    return ts::testing::column_of(reinterpret_cast<const sMatrix*>(v), 0);
  }
};

TEST_F(Transforms, AgreeWithNumpy) {
  for (const Reference& r : kReference) {
    const Transform& t = kTransforms[r.transform];
    SCOPED_TRACE(t.name);
    ts::gc_vector<Anyval*> separate;
    std::vector<double> in;
    for (int k = 0; k < t.k; ++k) {
      separate.push_back(number(r.in[k]));
      in.push_back(r.in[k]);
    }
    for (const auto& result : {values(call(r.transform, separate)), values(call(r.transform, {column(in)}))}) {
      ASSERT_EQ(result.size(), static_cast<size_t>(t.k));
      for (int k = 0; k < t.k; ++k) EXPECT_NEAR(result[static_cast<size_t>(k)], r.out[k], 1e-13 * (1 + std::fabs(r.out[k])));
    }
  }
}

TEST_F(Transforms, EdgeCases) {
  const double pi = 3.141592653589793;
  EXPECT_EQ(values(call(1, {number(0), number(-1)})), (std::vector<double>{1, 3 * pi / 2}));
  EXPECT_EQ(values(call(3, {number(0), number(-1), number(2)})), (std::vector<double>{1, -pi / 2, 2}));
  EXPECT_EQ(values(call(1, {number(0), number(0)})), (std::vector<double>{0, 0}));
  EXPECT_EQ(values(call(4, {number(2), number(0), number(pi / 2)})), (std::vector<double>{2, 0, 2 * std::cos(pi / 2)}));
  // The origin has the polar angle 0.
  EXPECT_EQ(values(call(5, {number(0), number(0), number(0)})), (std::vector<double>{0, 0, 0}));
}

TEST_F(Transforms, ArgumentErrors) {
  struct Case {
    const char* what;
    int transform;
    ts::gc_vector<Anyval*> args;
    ErrorInfo want;
  };
  const Case cases[] = {
      {"pol2xy of three elements", 0, {column({1, 2, 3})}, {"must be a 2 element vector", 1, 0}},
      {"pol2xy of a number", 0, {number(1)}, {"must be a 2 element vector", 1, 0}},
      {"cyl2xyz of two numbers", 2, {number(1), number(2)}, {"Illegal coordinate arguments", 0, 0}},
      {"pol2xy of a complex vector", 0, {column({1, 2}, {0, 1})}, {"must be a 2 element vector", 1, 0}},
      {"pol2xy complex first", 0, {number(1, 1), number(0)}, {"must be real", 1, 0}},
      {"xyz2sph complex third", 5, {number(1), number(0), number(0, 2)}, {"must be real", 3, 0}},
      {"sph2xyz of a row", 4, {reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, 1, 3, {1, 2, 3}, {}))},
       {"must be a 3 element vector", 1, 0}},
      {"NaN coordinate", 1, {number(1), number(NAN)}, {"must be real", 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error_of(call(c.transform, c.args)), c.want);
  }
}

class UnitRules : public GraphicsTest {
 protected:
  Anyval* unit(double length) {
    UnitPowers p{};
    p.dims[0] = length;
    return reinterpret_cast<Anyval*>(aUnit::mk(gc_, p));
  }
  static double length_of(const Anyval* u) { return reinterpret_cast<const sUnit*>(u)->_powers.dims[0]; }
};

TEST_F(UnitRules, ResultsAndRefusals) {
  Anyval* m = unit(1);
  Anyval* none = unit(0);
  EXPECT_EQ(length_of(DimsLikecir2xyCoords(&ctx_, m, none)), 1);
  EXPECT_EQ(error_of(DimsLikecir2xyCoords(&ctx_, number(1), none)), (ErrorInfo{"Must be a unit", 1, 0}));
  EXPECT_EQ(error_of(DimsLikecir2xyCoords(&ctx_, m, m)).argno, 2);
  const auto* pol = reinterpret_cast<const sList*>(DimsLikexy2cirCoords(&ctx_, m, m));
  ASSERT_TRUE(is_kind(pol, List));
  EXPECT_EQ(length_of(reinterpret_cast<Anyval*>(pol->_list->_hd)), 1);
  EXPECT_EQ(pol->_list->_tl->_hd, reinterpret_cast<sAnyval*>(sUnitZero));
  EXPECT_EQ(error_of(DimsLikexy2cirCoords(&ctx_, m, none)).key, "incompatible units");
  EXPECT_EQ(length_of(DimsLikecyl2xyzCoords(&ctx_, m, none, m)), 1);
  EXPECT_EQ(error_of(DimsLikecyl2xyzCoords(&ctx_, m, none, none)).argno, 3);
  // (length, dimensionless, length): Dimless1's error for the length, at argument 3.
  const ErrorInfo sph = error_of(DimsLikesph2xyzCoords(&ctx_, m, none, m));
  EXPECT_EQ(sph.argno, 3);
  EXPECT_EQ(sph.key, "must be dimensionless");
  const auto* sphere = reinterpret_cast<const sList*>(DimsLikexyz2sphCoords(&ctx_, m, m, m));
  ASSERT_TRUE(is_kind(sphere, List));
  EXPECT_EQ(list_length(sphere->_list), 3);
  const auto* cyl = reinterpret_cast<const sList*>(DimsLikexyz2cylCoords(&ctx_, m, m, m));
  EXPECT_EQ(length_of(reinterpret_cast<Anyval*>(cyl->_list->_tl->_tl->_hd)), 1);
  EXPECT_EQ(error_of(DimsLikexyz2cylCoords(&ctx_, m, number(1), m)), (ErrorInfo{"Must be a unit", 2, 0}));
  Anyval* dummy = DummyUnit(&ctx_, 0, nullptr);
  ASSERT_TRUE(is_kind(dummy, Unit));
  EXPECT_EQ(length_of(dummy), 0);
}

TEST(GraphicsTable, RecordsAndTheUnitSwitchOff) {
  const auto all = ts::testing::pack_tables("graphics");
  // The transforms' rows, from CreateMesh on.
  std::vector<sXfnFuncInfo> rows_found;
  bool from = false;
  for (const sXfnFuncInfo& r : all.classic) {
    from = from || std::string(r.english_name->data.val) == "CreateMesh";
    if (from) rows_found.push_back(r);
  }
  struct {
    std::vector<sXfnFuncInfo> classic;
  } t{rows_found};
  ASSERT_EQ(t.classic.size(), 14u);
  struct Row {
    const char* name;
    const char* rule;
  };
  const Row rows[] = {{"CreateMesh", "-DummyUnit"},     {"CreateSpace", "-DummyUnit"},  {"sph2xyz", "-VDimless"},
                      {"cyl2xyz", "-VDimless"},         {"xyz2sph", "-VDimless"},       {"xyz2cyl", "-VDimless"},
                      {"xy2pol", "-VDimless"},          {"pol2xy", "-VDimless"},
                      {"-cyl2xyzDims", "-VDimless"},    {"-sph2xyzDims", "-VDimless"},  {"-xyz2cylDims", "-VDimless"},
                      {"-xyz2sphDims", "-VDimless"},    {"-cir2xyDims", "-VDimless"},   {"-xy2cirDims", "-VDimless"}};
  ASSERT_FALSE(graphics_unit_switch());  // the build's registry has no DEBUGNewUnitCompiler
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_STREQ(t.classic[i].english_name->data.val, rows[i].name);
    EXPECT_EQ(t.classic[i].english_name->data.len, static_cast<int32_t>(std::string(rows[i].name).size() + 1));
    EXPECT_STREQ(t.classic[i]._Unit->data.val, rows[i].rule);
    EXPECT_STREQ(t.classic[i]._ignore_vectorize, "x");
    EXPECT_EQ(t.classic[i]._flags, 0);
  }
  EXPECT_EQ(t.classic[0].fun_info, &val_Variable_to_Any);
  EXPECT_EQ(t.classic[2].fun_info, &val_Variable_to_Unit);
  EXPECT_EQ(t.classic[8].fun_info, &val_Any_Any_Any_to_Any);
  EXPECT_EQ(t.classic[12].fun_info, &val_Any_Any_to_Any);
}

TEST(GraphicsMessages, TableAndErrors) {
  EXPECT_STREQ(graphics_message(1), "not a graphics list.");
  EXPECT_STREQ(graphics_message(23), "not enough memory");
  EXPECT_STREQ(graphics_message(61), "must be a mapping function");
  EXPECT_STREQ(graphics_message(0), "");
  EXPECT_STREQ(graphics_message(62), "");
}

}  // namespace
}  // namespace graphics_test
