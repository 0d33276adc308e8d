// A back plane's shared pending grid settings: filled from the plane, shared while held, fresh
// after release, written back through the setters (which tell the owner), harmless once the
// plane is gone.
#include <gtest/gtest.h>

#include <memory>

#include "plot3d/plane_prop_sink.h"

namespace plot3d {
namespace {

struct SinkOwner : BoxOwner {
  void box_changed(bool, bool) override { ++changes; }
  int changes = 0;
};

TEST(PlanePropSink, FilledFromThePlaneAndSharedWhileHeld) {
  AxesBox box;
  BackPlane& plane = box.xz_plane;
  plane.line_flags = kHorizontalGrid | kVerticalTicks;
  plane.horizontal_grid_color = 0x123456;
  plane.vertical_grid_line_weight = 25;
  auto first = plane_prop_sink(box, plane);
  EXPECT_TRUE(first->ShowHorizontalGridLines);
  EXPECT_FALSE(first->ShowVerticalGridLines);
  EXPECT_FALSE(first->ShowHorizontalTickMarks);
  EXPECT_TRUE(first->ShowVerticalTickMarks);
  EXPECT_EQ(first->HorizontalGridColor, 0x123456u);
  EXPECT_EQ(first->VerticalGridLineWeight, 25);

  first->ShowVerticalGridLines = true;  // pending, not yet applied
  auto second = plane_prop_sink(box, plane);
  EXPECT_EQ(second, first) << "the pages share one sink while it is held";
  EXPECT_NE(plane_prop_sink(box, box.xy_plane), first) << "each plane has its own";
  EXPECT_EQ(plane.line_flags & kVerticalGrid, 0);

  first.reset();
  second.reset();
  EXPECT_FALSE(plane_prop_sink(box, plane)->ShowVerticalGridLines) << "released: refilled from the plane";
}

TEST(PlanePropSink, ApplyWritesThroughTheSetters) {
  AxesBox box;
  SinkOwner owner;
  auto sink = plane_prop_sink(box, box.xy_plane, &owner);
  sink->ShowVerticalGridLines = true;
  sink->ShowHorizontalTickMarks = true;
  sink->VerticalGridColor = 0x0000FF;
  sink->HorizontalGridLineWeight = 300;  // the plane keeps the low 8 bits
  sink->apply_to_plane();
  const BackPlane& p = box.xy_plane;
  EXPECT_EQ(p.line_flags & (kVerticalGrid | kHorizontalTicks), kVerticalGrid | kHorizontalTicks);
  EXPECT_EQ(p.vertical_grid_color, 0x0000FFu);
  EXPECT_EQ(p.horizontal_grid_line_weight, 300 & 0xFF);
  EXPECT_EQ(owner.changes, 4) << "one change per value that differed";
  owner.changes = 0;
  sink->apply_to_plane();
  EXPECT_EQ(owner.changes, 0) << "equal values change nothing";
}

TEST(PlanePropSink, OutlivingItsPlaneWritesNothing) {
  SinkOwner owner;
  std::shared_ptr<BackPlanePropSink> sink;
  {
    auto box = std::make_unique<AxesBox>();
    sink = plane_prop_sink(*box, box->yz_plane, &owner);
  }
  sink->ShowHorizontalGridLines = true;
  sink->VerticalGridColor = 0x123456;
  sink->apply_to_plane();  // the box and its planes are gone
  EXPECT_EQ(owner.changes, 0) << "no setter ran on the freed plane";
}

}  // namespace
}  // namespace plot3d
