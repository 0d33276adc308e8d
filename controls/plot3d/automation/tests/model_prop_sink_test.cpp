// A model's shared plot-type settings: filled from the model, shared while held, written back
// through the setters (which tell the owner only of what changed), harmless once the model the
// plot shows under that number is gone.
#include <gtest/gtest.h>

#include <memory>

#include "plot3d/model_prop_sink.h"

namespace plot3d {
namespace {

struct ModelSinkOwner : ModelOwner {
  void model_changed(PlotModel&) override { ++changes; }
  void request_reevaluation() override { ++reevaluations; }
  void view_kinds_changed() override { ++layouts; }
  int changes = 0, reevaluations = 0, layouts = 0;
};

struct SinkTest : ::testing::Test {
  PlotModel model;
  PlotModel* shown = &model;
  ModelSinkOwner owner;
  std::shared_ptr<ModelPropSink> sink() {
    return model_prop_sink(model, [this] { return shown; }, &owner);
  }
};

TEST_F(SinkTest, FilledFromTheModelAndSharedWhileHeld) {
  model.view_kind = 1;
  model.set_flag(Flag::ScatterLines, true);
  model.set_flag(Flag::DrawLines, false);
  model.set_flag(Flag::FillZContours3D, true);
  model.set_flag(Flag::DrawContourLines, false);
  auto first = sink();
  EXPECT_EQ(first->ViewAs, 1);
  EXPECT_TRUE(first->DrawWireframe) << "the wireframe is the scatter lines, not DrawLines";
  EXPECT_TRUE(first->FillZContours3D);
  EXPECT_FALSE(first->DrawContours);
  first->DrawContours = true;  // pending
  EXPECT_EQ(sink(), first);
  EXPECT_FALSE(model.flag(Flag::DrawContourLines));
  first.reset();
  EXPECT_FALSE(sink()->DrawContours) << "released: refilled from the model";
}

TEST_F(SinkTest, ApplyWritesEachValueAndTellsOnlyChanges) {
  auto s = sink();
  s->apply_to_model();
  EXPECT_EQ(owner.changes + owner.reevaluations + owner.layouts, 0) << "unchanged values change nothing";

  const struct {
    bool ModelPropSink::*value;
    Flag flag;
  } mirrors[] = {{&ModelPropSink::DrawZContours, Flag::DrawZContours},
                 {&ModelPropSink::FillZContours, Flag::FillZContours},
                 {&ModelPropSink::DrawContours, Flag::DrawContourLines},
                 {&ModelPropSink::DrawContours3D, Flag::ContourLines3D},
                 {&ModelPropSink::DrawWireframe, Flag::ScatterLines},
                 {&ModelPropSink::FillSurface, Flag::DrawFilledPolygons},
                 {&ModelPropSink::FillContours, Flag::DrawFilledContours},
                 {&ModelPropSink::DrawZContours3D, Flag::DrawZContours3D},
                 {&ModelPropSink::FillZContours3D, Flag::FillZContours3D}};
  for (const auto& m : mirrors) {
    const bool before = model.flag(m.flag);
    const int changes = owner.changes;
    (*s).*m.value = !before;
    s->apply_to_model();
    EXPECT_NE(model.flag(m.flag), before) << static_cast<int>(m.flag);
    EXPECT_EQ(owner.changes, changes + 1) << static_cast<int>(m.flag);
  }
  s->ViewAs = 3;
  s->apply_to_model();
  EXPECT_EQ(model.view_kind, 3);
  EXPECT_EQ(owner.layouts, 1) << "a new plot kind lays the plot out";
}

TEST_F(SinkTest, AModelThatIsGoneIsNotWritten) {
  auto s = sink();
  s->ViewAs = 2;
  s->FillSurface = !model.flag(Flag::DrawFilledPolygons);
  shown = nullptr;
  s->apply_to_model();
  EXPECT_EQ(model.view_kind, 0);
  EXPECT_EQ(owner.changes + owner.layouts, 0);
}

}  // namespace
}  // namespace plot3d
