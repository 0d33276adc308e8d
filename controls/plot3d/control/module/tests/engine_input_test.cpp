// The plot's models from engine values, built from hand-made value records: heights, nested
// x, y, z matrices, vector fields by the model's view, lists, and the errors of each shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_input.h"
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
