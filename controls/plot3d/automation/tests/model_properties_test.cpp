// The property surface of plot models: defaults, comparisons before storing, refused values
// and what a change tells the owner.
#include <gtest/gtest.h>

#include "plot3d/colormap_table.h"
#include "plot3d/model_properties.h"

namespace plot3d {
namespace {

struct CountingOwner : ModelOwner {
  int changes = 0, reevaluations = 0, layouts = 0;
  void model_changed(PlotModel&) override { ++changes; }
  void request_reevaluation() override { ++reevaluations; }
  void view_kinds_changed() override { ++layouts; }
};

int32_t as_int(const PropertyValue& v) { return std::get<int32_t>(v); }

TEST(ModelProperties, NamesAndIdsFollowTheTable) {
  EXPECT_EQ(ModelProperties::id_of("Shininess"), 1);
  EXPECT_EQ(ModelProperties::id_of("viewas"), 19) << "names compare without case";
  EXPECT_EQ(ModelProperties::id_of("ColormapName"), 73);
  EXPECT_FALSE(ModelProperties::id_of("Colour"));
  EXPECT_EQ(ModelProperties::info(26).type, PropertyType::BOOL);
  EXPECT_STREQ(ModelProperties::info(56).name, "NumberOfContoursZ3D");
  for (int id = 1; id <= ModelProperties::kCount; ++id)
    EXPECT_EQ(ModelProperties::id_of(ModelProperties::info(id).name), id);
}

TEST(ModelProperties, NewModelDefaults) {
  PlotModel m;
  ModelProperties p(m);
  struct Case {
    const char* name;
    PropertyValue value;
  } cases[] = {
      {"Shininess", int32_t{4}},       {"SmoothShading", int32_t{1}},   {"DrawPoints", int32_t{0}},
      {"PolygonColor", int32_t(0xFFFFFFFFu)}, {"SpectrumZ", true},     {"SpectrumX", false},
      {"NumberOfContoursZ", int32_t{15}}, {"AutoContourZ3D", true},    {"ScatterPoints", true},
      {"InterpolateMesh", false},      {"IsQuickplot", false},           {"ColormapName", std::string()},
      {"LineWidth", 1.0f},             {"BarPlotSpacing", int32_t{20}},
  };
  for (const Case& c : cases) EXPECT_EQ(p.get(*ModelProperties::id_of(c.name)), c.value) << c.name;
}

TEST(ModelProperties, ContourCountsShowOnlyWithoutAutomaticLevels) {
  PlotModel m;
  CountingOwner owner;
  ModelProperties p(m, &owner);
  const int count = *ModelProperties::id_of("NumberOfContoursZ");
  p.set(count, int32_t{15});
  EXPECT_EQ(owner.changes, 0) << "equal to what it reads";
  p.set(count, int32_t{10});
  EXPECT_EQ(owner.changes, 1);
  EXPECT_EQ(as_int(p.get(count)), 15);
  p.set(*ModelProperties::id_of("AutoContourZ"), false);
  EXPECT_EQ(as_int(p.get(count)), 10);
  EXPECT_TRUE(m.needsRebuild);
}

TEST(ModelProperties, ShininessRangeAndColormapSwitches) {
  PlotModel m;
  ModelProperties p(m);
  p.set(1, int32_t{128});
  EXPECT_EQ(as_int(p.get(1)), 128);
  p.set(1, 4.0f);
  for (PropertyValue bad : {PropertyValue{int32_t{129}}, PropertyValue{-1.0f}}) {
    try {
      p.set(1, bad);
      ADD_FAILURE() << "accepted";
    } catch (const PropertyError& e) {
      EXPECT_EQ(e.code, kShininessRangeError);
      EXPECT_STREQ(e.what(), kShininessRangeText);
    }
  }
  EXPECT_EQ(as_int(p.get(1)), 4);
  const int line = *ModelProperties::id_of("LineColorMap"), polygon = *ModelProperties::id_of("PolygonColormap");
  p.set(line, int32_t{-1});
  p.set(polygon, int32_t{-1});
  EXPECT_EQ(as_int(p.get(line)), -1);
  EXPECT_EQ(as_int(p.get(polygon)), 1);
  p.set(line, int32_t{1});
  EXPECT_EQ(as_int(p.get(line)), -1) << "non-zero to non-zero changes nothing";
  EXPECT_THROW(p.set(*ModelProperties::id_of("IsQuickplot"), true), PropertyError);
  EXPECT_THROW(p.set(line, std::string("1")), PropertyError);
  // A NaN width counts as equal and stores nothing.
  p.set(*ModelProperties::id_of("LineWidth"), std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(m.LineWidth, 1.0f);
}

TEST(ModelProperties, ViewKindChangesAskForEvaluationWhereTheDataDiffer) {
  PlotModel m;
  CountingOwner owner;
  ModelProperties p(m, &owner);
  const int viewAs = *ModelProperties::id_of("ViewAs");
  p.set(viewAs, int32_t{3});
  EXPECT_EQ(owner.reevaluations, 1);
  EXPECT_EQ(owner.changes, 1);
  EXPECT_EQ(owner.layouts, 1);
  p.set(viewAs, int32_t{3});
  EXPECT_EQ(owner.changes, 1) << "the same kind notifies nothing";
  EXPECT_EQ(owner.layouts, 2) << "but the layout is checked again";
  p.set(viewAs, int32_t{1});
  EXPECT_EQ(owner.reevaluations, 2) << "leaving a vector field";
  m.boxValid = 1;
  p.set(viewAs, int32_t{4});
  EXPECT_EQ(owner.reevaluations, 2);
  EXPECT_EQ(m.boxValid, 0);
  m.boxValid = 1;
  p.set(*ModelProperties::id_of("BarPlotLayout"), int32_t{2});
  EXPECT_EQ(m.boxValid, 0);
}

TEST(ModelProperties, ColormapNamesSetTheIndexAndInterpolationReadsWhatApplies) {
  ColormapTable table;
  table.add("hot", {1u});
  PlotModel m;
  ModelProperties p(m, nullptr, &table);
  const int name = *ModelProperties::id_of("ColormapName"), index = *ModelProperties::id_of("ColormapIndex");
  p.set(name, std::string(ColormapTable::kGreyName));
  EXPECT_EQ(as_int(p.get(index)), 1);
  p.set(name, std::string("hot"));
  EXPECT_EQ(as_int(p.get(index)), 2);
  p.set(name, std::string("unknown"));
  EXPECT_EQ(as_int(p.get(index)), 0);
  EXPECT_EQ(std::get<std::string>(p.get(name)), "unknown");

  const int interpolate = *ModelProperties::id_of("InterpolateMesh");
  p.set(interpolate, true);
  EXPECT_EQ(m.InterpolateMesh, 1) << "the request is stored";
  EXPECT_EQ(p.get(interpolate), PropertyValue{false}) << "a model without data cannot be gridded";
  MeshModel points;
  ASSERT_TRUE(points.set_grid({{0, 0, 0}, {1, 1, 1}, {2, 0, 1}}, 3, 1));
  EXPECT_EQ(ModelProperties(points).get(interpolate), PropertyValue{true});
}

}  // namespace
}  // namespace plot3d
