// The plot's models from engine values, built from hand-made value records: heights, nested
// x, y, z matrices, vector fields by the model's view, lists, and the errors of each shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_input.h"
#include "plot3d/primitive_list.h"
#include "gcext/gc_containers.h"
#include "values/embedded.h"
#include "values/records.h"

namespace plot3d {
namespace {

// A real matrix record over its own column-major elements.
struct TestMatrix {
  TestMatrix(int rows, int columns, std::vector<double> elements) : values(std::move(elements)) {
    record.type = Mat;
    record._anr = rows;
    record.data.rvp = values.data();
    record.data.dims[0] = rows;
    record.data.dims[1] = columns;
  }
  TestMatrix(const TestMatrix&) = delete;
  TestMatrix& operator=(const TestMatrix&) = delete;
  const sAnyval* value() const { return reinterpret_cast<const sAnyval*>(&record); }
  std::vector<double> values;
  sMatrix record{};
};

// A one-column matrix whose elements are the nested values.
struct NestedColumn : TestMatrix {
  explicit NestedColumn(std::vector<const TestMatrix*> nested) : TestMatrix(static_cast<int>(nested.size()), 1, {}) {
    for (const TestMatrix* m : nested) values.push_back(make_embedded(m->value()));
    record.data.rvp = values.data();
  }
};

// A one-column matrix whose elements are the given values.
struct NestedColumnOf : TestMatrix {
  explicit NestedColumnOf(ts::gc_vector<const sAnyval*> nested) : TestMatrix(static_cast<int>(nested.size()), 1, {}) {
    for (const sAnyval* v : nested) values.push_back(make_embedded(v));
    record.data.rvp = values.data();
  }
};

std::vector<std::string> messages(const EngineBuild& b) {
  std::vector<std::string> out;
  for (const EngineInputError& e : b.errors) out.push_back(std::to_string(e.argument) + " " + e.message);
  return out;
}

TEST(EngineInput, NestedXYZMatricesMakeAMeshOfTheirPoints) {
  TestMatrix x(2, 2, {1, 2, 3, 4}), y(2, 2, {10, 20, 30, 40}), z(2, 2, {0.5, 1.5, 2.5, 3.5});
  NestedColumn xyz({&x, &y, &z});
  ModelSet models;
  const EngineBuild b = build_models_from_engine_value(models, xyz.value());
  EXPECT_EQ(b.models, 1);
  EXPECT_TRUE(b.errors.empty()) << messages(b).front();
  MeshModel* mesh = models.model(0).as_mesh();
  ASSERT_NE(mesh, nullptr);
  ASSERT_TRUE(mesh->has_data());
  ASSERT_EQ(mesh->rows(), 2);
  ASSERT_EQ(mesh->columns(), 2);
  // Element (1, 1), the last: x 4, y 40, z 3.5, kept as (y, z, x).
  const Vec3 v = mesh->vertex(1, 1);
  EXPECT_FLOAT_EQ(v.x, 40);
  EXPECT_FLOAT_EQ(v.y, 3.5);
  EXPECT_FLOAT_EQ(v.z, 4);
}

TEST(EngineInput, ComplexXYZMatricesGiveTheMeshItsNormals) {
  TestMatrix x(2, 2, {1, 2, 3, 4}), y(2, 2, {10, 20, 30, 40}), z(2, 2, {0.5, 1.5, 2.5, 3.5});
  // Normal of element (1, 0): (x 0, y 0, z 1); of (0, 1): (x 1, y 0, z 0).
  std::vector<double> xi{0, 0, 1, 0}, yi{0, 0, 0, 0}, zi{0, 1, 0, 0};
  x.record.data.ivp = xi.data();
  y.record.data.ivp = yi.data();
  z.record.data.ivp = zi.data();
  NestedColumn xyz({&x, &y, &z});
  ModelSet models;
  const EngineBuild b = build_models_from_engine_value(models, xyz.value());
  ASSERT_TRUE(b.errors.empty()) << messages(b).front();
  MeshModel* mesh = models.model(0).as_mesh();
  ASSERT_NE(mesh, nullptr);
  ASSERT_TRUE(mesh->has_normals());
  // Kept in the vertices' order (y, z, x).
  EXPECT_EQ(mesh->normal(1, 0), (Vec3{0, 1, 0}));
  EXPECT_EQ(mesh->normal(0, 1), (Vec3{0, 0, 1}));
  EXPECT_FLOAT_EQ(mesh->vertex(1, 1).x, 40);
}

TEST(EngineInput, XYZMeshFailuresAndInterruption) {
  TestMatrix a(2, 2, {1, 2, 3, 4}), b(2, 2, {1, 2, 3, 4}), small(1, 2, {1, 2});
  std::vector<double> im{1, 1, 1, 1};
  b.record.data.ivp = im.data();
  TestMatrix heights(1, 1, {1});
  NestedColumn inner({&heights});
  TestMatrix holding(2, 2, {1, 2, 3, 4});
  holding.values[3] = make_embedded(inner.value());
  NestedColumn mixed({&a, &b, &a}), sizes({&a, &small, &a}), nested({&a, &holding, &a});
  const struct {
    const char* what;
    const NestedColumn& value;
    const char* message;
  } cases[] = {
      {"real and complex", mixed, kCannotMixRealAndComplex},
      {"two sizes", sizes, kArraySizeMismatch},
      {"a nested element", nested, kNonScalarValue},
  };
  for (const auto& c : cases) {
    ModelSet models;
    const EngineBuild built = build_models_from_engine_value(models, c.value.value());
    EXPECT_EQ(built.models, 1) << c.what;
    EXPECT_EQ(messages(built), std::vector<std::string>{std::string("0 ") + c.message}) << c.what;
    EXPECT_FALSE(models.model(0).has_data()) << c.what;
  }
  NestedColumn good({&a, &a, &a});
  ModelSet models;
  EXPECT_THROW(build_models_from_engine_value(models, good.value(), [] { return true; }), PlotInterrupted);
  EXPECT_FALSE(models.model(0).has_data());
}

TEST(EngineInput, AMatrixOfHeightsIsAGridAndAListMakesOneModelEach) {
  TestMatrix heights(2, 3, {1, 2, 3, 4, 5, 6});
  TestMatrix x(2, 2, {1, 2, 3, 4});
  NestedColumn xyz({&x, &x, &x});
  sCons second{const_cast<sAnyval*>(xyz.value()), nullptr};
  sCons first{const_cast<sAnyval*>(heights.value()), &second};
  sList list{List, 0, &first};
  ModelSet models;
  const EngineBuild b = build_models_from_engine_value(models, reinterpret_cast<const sAnyval*>(&list));
  EXPECT_EQ(b.models, 2);
  EXPECT_TRUE(b.errors.empty());
  ASSERT_NE(models.model(0).as_height_grid(), nullptr);
  EXPECT_EQ(models.model(0).as_mesh()->rows(), 2);
  EXPECT_EQ(models.model(0).as_mesh()->columns(), 3);
  ASSERT_TRUE(models.model(1).has_data());
  EXPECT_EQ(models.model(1).as_height_grid(), nullptr);
}

TEST(EngineInput, VectorFieldModelsTakeTwoNestedMatricesOrAComplexOne) {
  TestMatrix a(2, 2, {1, 2, 3, 4}), b(2, 2, {5, 6, 7, 8});
  NestedColumn pair({&a, &b});
  ModelSet models;
  models.model(0).view_kind = static_cast<int16_t>(ViewAs::vector_field);
  EngineBuild built = build_models_from_engine_value(models, pair.value());
  EXPECT_TRUE(built.errors.empty());
  ASSERT_TRUE(models.model(0).has_data());
  EXPECT_TRUE(models.model(0).as_mesh()->builtAsVectorField);

  std::vector<double> im{1, 1, 1, 1};
  TestMatrix complex(2, 2, {1, 2, 3, 4});
  complex.record.data.ivp = im.data();
  ModelSet again;
  again.model(0).view_kind = static_cast<int16_t>(ViewAs::vector_field);
  built = build_models_from_engine_value(again, complex.value());
  EXPECT_TRUE(built.errors.empty());
  EXPECT_TRUE(again.model(0).as_mesh()->builtAsVectorField);
}

// Values that make no model: the message, at the value's place in a list.
TEST(EngineInput, ValuesThatMakeNoModelAreReportedByTheirPlace) {
  TestMatrix x(2, 2, {1, 2, 3, 4}), wide(2, 3, {1, 2, 3, 4, 5, 6});
  NestedColumn mismatched({&x, &x, &wide});
  NestedColumn two({&x, &x});
  sString text{Str, {const_cast<char*>("a"), 2}};
  struct Case {
    const char* what;
    const sAnyval* value;
    bool vectors;
    const char* message;
  };
  const Case cases[] = {
      {"sizes differ", mismatched.value(), false, "1 array size mismatch"},
      {"nested in a surface", two.value(), false, "1 non-scalar value"},
      {"x, y, z for vectors", mismatched.value(), true, "1 too many arguments"},
      {"a string", reinterpret_cast<const sAnyval*>(&text), false, "1 must be array"},
  };
  for (const Case& c : cases) {
    sCons after{const_cast<sAnyval*>(x.value()), nullptr};
    sCons element{const_cast<sAnyval*>(c.value), &after};
    sList list{List, 0, &element};
    ModelSet models;
    if (c.vectors) models.model(0).view_kind = static_cast<int16_t>(ViewAs::vector_field);
    const EngineBuild b = build_models_from_engine_value(models, reinterpret_cast<const sAnyval*>(&list));
    EXPECT_EQ(messages(b), std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(b.models, 2) << c.what << ": the failed value keeps its number";
    EXPECT_FALSE(models.model(0).has_data()) << c.what;
    EXPECT_TRUE(models.model(1).has_data()) << c.what;
  }
}

TEST(EngineInput, InterruptionStopsTheBuild) {
  TestMatrix heights(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  ModelSet models;
  EXPECT_THROW(build_models_from_engine_value(models, heights.value(), [] { return true; }), PlotInterrupted);
  EXPECT_FALSE(models.model(0).has_data());
}

}  // namespace
}  // namespace plot3d

namespace plot3d {
namespace {

// A function record of `arity` variables.
struct TestFunction {
  explicit TestFunction(int arity) {
    record.type = Lam;
    record._arity = arity;
  }
  const sAnyval* value() const { return reinterpret_cast<const sAnyval*>(&record); }
  sLambda record{};
};

// Answers every request with the given value (or failure) and keeps what it was asked.
class FakeSampler final : public FunctionSampler {
 public:
  explicit FakeSampler(const sAnyval* answer, std::string failure = {}) : answer_(answer), failure_(std::move(failure)) {}
  const sAnyval* sample(const sAnyval* const* functions, int count, int variables, const QuickPlotData& q,
                        std::string& failure) override {
    ++calls;
    asked_count = count;
    asked_variables = variables;
    asked = q;
    first = functions[0];
    failure = failure_;
    return answer_;
  }
  int calls = 0, asked_count = 0, asked_variables = 0;
  QuickPlotData asked;
  const sAnyval* first = nullptr;

 private:
  const sAnyval* answer_;
  std::string failure_;
};

// What the graphics pack answers: a 1 x 1 matrix holding the x, y, z column of a mesh.
struct SampledMesh {
  TestMatrix x{2, 2, {1, 2, 3, 4}}, y{2, 2, {5, 6, 7, 8}}, z{2, 2, {0, 1, 0, 1}};
  NestedColumn xyz{{&x, &y, &z}};
  NestedColumn outer{{&xyz}};
  const sAnyval* value() const { return outer.value(); }
};

TEST(QuickPlot, AFunctionIsSampledOverTheDefaultRangesAndMarksItsModel) {
  SampledMesh mesh;
  FakeSampler sampler(mesh.value());
  TestFunction f(2);
  ModelSet models;
  const EngineBuild b = build_models_from_engine_value(models, f.value(), {}, &sampler);
  EXPECT_TRUE(b.errors.empty()) << messages(b).front();
  EXPECT_EQ(b.models, 1);
  EXPECT_EQ(sampler.calls, 1);
  EXPECT_EQ(sampler.asked_count, 1);
  EXPECT_EQ(sampler.asked_variables, 2);
  EXPECT_EQ(sampler.first, f.value());
  EXPECT_EQ(sampler.asked, QuickPlotData{}) << "-5 to 5 with 21 samples each";
  PlotModel& m = models.model(0);
  ASSERT_NE(m.as_mesh(), nullptr);
  EXPECT_TRUE(m.has_data());
  EXPECT_EQ(m.as_mesh()->rows(), 2);
  EXPECT_EQ(m.IsQuickplot, 1);
  ASSERT_TRUE(m.quickPlot);
  EXPECT_EQ(m.quickPlot->variables, 2);
}

TEST(QuickPlot, AModelKeepsItsOwnSamplingAndAFunctionOfOneVariableSaysSo) {
  SampledMesh mesh;
  FakeSampler sampler(mesh.value());
  TestFunction g(1);
  ModelSet models;
  QuickPlotData own;
  own.U0 = 0;
  own.U1 = 1;
  own.M = 5;
  own.flag = 2;
  models.model(0).quickPlot = std::make_unique<QuickPlotData>(own);
  build_models_from_engine_value(models, g.value(), {}, &sampler);
  EXPECT_EQ(sampler.asked, own);
  EXPECT_EQ(sampler.asked_variables, 1);
  EXPECT_EQ(models.model(0).quickPlot->U1, 1);
  EXPECT_EQ(models.model(0).quickPlot->variables, 1);
}

TEST(QuickPlot, AColumnOfThreeFunctionsIsSampledTogether) {
  SampledMesh mesh;
  FakeSampler sampler(mesh.value());
  TestFunction x(2), y(2), z(2);
  NestedColumnOf column({x.value(), y.value(), z.value()});
  ModelSet models;
  const EngineBuild b = build_models_from_engine_value(models, column.value(), {}, &sampler);
  EXPECT_TRUE(b.errors.empty());
  EXPECT_EQ(sampler.asked_count, 3);
  EXPECT_EQ(models.model(0).IsQuickplot, 1);
}

TEST(QuickPlot, FailuresAreReportedAndTakeTheirModelNumber) {
  SampledMesh mesh;
  TestMatrix flat(2, 2, {1, 2, 3, 4});
  TestFunction two(2), three(3);
  NestedColumnOf pair({two.value(), two.value()});
  struct Case {
    const char* what;
    const sAnyval* value;
    const sAnyval* answer;
    const char* failure;
    const char* message;
    int calls;
  };
  const Case cases[] = {
      {"three variables", three.value(), mesh.value(), "", "1 must be a function of 1 or 2 variables", 0},
      {"two functions in a column", pair.value(), mesh.value(), "", "1 must be 3 functions of 2 variables", 0},
      {"sampling failed", two.value(), nullptr, "singularity", "1 singularity", 1},
      {"samples that are no plots", two.value(), flat.value(), "", "1 Failed to create surface.", 1},
  };
  for (const Case& c : cases) {
    FakeSampler sampler(c.answer, c.failure);
    sCons after{const_cast<sAnyval*>(flat.value()), nullptr};
    sCons element{const_cast<sAnyval*>(c.value), &after};
    sList list{List, 0, &element};
    ModelSet models;
    const EngineBuild b = build_models_from_engine_value(models, reinterpret_cast<const sAnyval*>(&list), {}, &sampler);
    EXPECT_EQ(messages(b), std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(b.models, 2) << c.what;
    EXPECT_EQ(sampler.calls, c.calls) << c.what;
    EXPECT_FALSE(models.model(0).IsQuickplot) << c.what;
    EXPECT_TRUE(models.model(1).has_data()) << c.what;
  }
  // Without the graphics pack a function is no plot.
  ModelSet models;
  EXPECT_EQ(messages(build_models_from_engine_value(models, two.value())), std::vector<std::string>{"0 must be array"});
}

TEST(PlotMatrix, EachNestedPlotIsAModelOfItsOwn) {
  SampledMesh first, second;
  NestedColumn plots({&first.xyz, &second.xyz});
  ModelSet models;
  const EngineBuild b = build_models_from_engine_value(models, plots.value());
  EXPECT_TRUE(b.errors.empty());
  EXPECT_EQ(b.models, 2);
  EXPECT_TRUE(models.model(0).has_data());
  EXPECT_TRUE(models.model(1).has_data());
}

// A graphics list of one red point.
struct OnePointList {
  std::vector<double> begin{2, 0}, vertex{22, 0, 0, 0}, end{3};
  TestMatrix b{2, 1, begin}, v{4, 1, vertex}, e{1, 1, end};
  sCons c3{const_cast<sAnyval*>(b.value()), nullptr};
  sCons c2{const_cast<sAnyval*>(v.value()), &c3};
  sCons c1{const_cast<sAnyval*>(e.value()), &c2};
  sList list{GraphicsList, 0, &c1};
  const sAnyval* value() const { return reinterpret_cast<const sAnyval*>(&list); }
};

TEST(GraphicsListInput, AListIsAModelOfItsPrimitives) {
  OnePointList points;
  ModelSet models;
  const EngineBuild b = build_models_from_engine_value(models, points.value());
  EXPECT_TRUE(b.errors.empty());
  auto* list = dynamic_cast<PrimitiveListModel*>(models.find(0));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->calls().size(), 3u);
  EXPECT_EQ(models.scene_bounds().max, (Vec3{1, 1, 1}));
}

TEST(GraphicsListInput, AListForAContourPlotOrWithAnIllegalNodeMakesNoModel) {
  OnePointList points;
  ModelSet models;
  models.model(0).view_kind = static_cast<int32_t>(ViewAs::contour);
  models.model(0).LineWidth = 3;
  EXPECT_EQ(messages(build_models_from_engine_value(models, points.value())),
            std::vector<std::string>{"0 must view as a surface plot"});
  EXPECT_EQ(dynamic_cast<PrimitiveListModel*>(models.find(0)), nullptr);
  EXPECT_EQ(models.model(0).LineWidth, 3) << "the placeholder keeps its settings";

  points.v.values[0] = 0;
  ModelSet again;
  const EngineBuild b = build_models_from_engine_value(again, points.value());
  EXPECT_EQ(messages(b), std::vector<std::string>{"0 Illegal graphics primitive specified"});
  EXPECT_EQ(b.models, 1);
}

}  // namespace
}  // namespace plot3d
