// The property surfaces of the axes box: get/put round trips, side effects, refused values,
// and the saved records of axes, planes and the box.
#include <gtest/gtest.h>

#include "plot3d/axis_persistence.h"
#include "plot3d/axis_properties.h"

namespace plot3d {
namespace {

struct CountingBoxOwner : BoxOwner {
  void box_changed(bool modified, bool repaint) override {
    modified_count += modified;
    repaint_count += repaint;
  }
  int modified_count = 0, repaint_count = 0;
};

class BoxSurfaces : public ::testing::Test {
 protected:
  AxesBox box_;
  CountingBoxOwner owner_;
  ModelBoxProperties props_{box_, &owner_};
};

TEST_F(BoxSurfaces, AxisPropertiesRoundTrip) {
  AxisProperties x = props_.x_axis();
  const std::pair<int, BoxPropertyValue> values[] = {
      {1, false}, {2, std::string("Time / s")}, {3, -2.5}, {4, 7.25}, {5, int32_t{9}}, {6, true},
      {8, -1e6}, {9, 1e6}, {10, int32_t{0x123456}}, {11, false}, {12, false}, {13, int32_t{3}},
      {14, int32_t{20}}, {15, int32_t{7}}, {16, int32_t{30}},
  };
  for (const auto& [id, v] : values) {
    x.set(id, v);
    EXPECT_EQ(x.get(id), v) << AxisProperties::name(id);
  }
  EXPECT_EQ(box_.x_axis.label, "Time / s");
  EXPECT_EQ(box_.x_axis.axis_weight, 30);
  EXPECT_EQ(box_.y_axis.label, "");  // only the X axis changed
  EXPECT_EQ(owner_.modified_count, 15);
  // TickMarkWeight reads 0 whatever was written; LabelFont ignores writes.
  x.set(17, int32_t{40});
  x.set(7, std::string("Arial"));
  EXPECT_EQ(x.get(17), BoxPropertyValue(int32_t{0}));
  EXPECT_EQ(owner_.modified_count, 15);
}

TEST_F(BoxSurfaces, AxisColourMarksUserColourOnlyOnChange) {
  AxisProperties y = props_.y_axis();
  y.set(10, int32_t{0});  // the current colour
  EXPECT_FALSE(box_.y_axis.user_color);
  EXPECT_EQ(owner_.modified_count, 0);
  y.set(10, int32_t{0xFF});
  EXPECT_TRUE(box_.y_axis.user_color);
  EXPECT_EQ(owner_.repaint_count, 1);
}

TEST_F(BoxSurfaces, RefusedValuesChangeNothing) {
  AxisProperties z = props_.z_axis();
  EXPECT_THROW(z.set(5, int32_t{40000}), PropertyError);  // a short
  EXPECT_THROW(z.set(2, 3.0), PropertyError);             // a number for a text
  EXPECT_THROW(z.set(3, std::string("1")), PropertyError);
  EXPECT_THROW(z.get(0), PropertyError);
  EXPECT_EQ(box_.z_axis.num_grids, 5);
  for (int32_t style : {-1, 3, 7}) {
    try {
      props_.set(7, style);
      ADD_FAILURE() << style;
    } catch (const PropertyError& e) {
      EXPECT_EQ(e.code, kAxisStyleError);
      EXPECT_STREQ(e.what(), "Unrecognized axis style");
    }
  }
  EXPECT_EQ(box_.axes_style, kCornerAxes);
  try {
    props_.associated_backplane(3);
    ADD_FAILURE();
  } catch (const PropertyError& e) {
    EXPECT_EQ(e.code, kAxisNumberError);
  }
  EXPECT_THROW(props_.set(1, int32_t{0}), PropertyError);  // XAxis is read-only
  EXPECT_EQ(owner_.modified_count, 0);
}

TEST_F(BoxSurfaces, BoxPropertiesAndTheirSideEffects) {
  props_.set(7, int32_t{kPerimeterAxes});
  EXPECT_EQ(props_.get(7), BoxPropertyValue(int32_t{0}));
  EXPECT_EQ(owner_.modified_count, 1);
  props_.set(8, int32_t{0xFF});  // BoxColor and ShowBox neither mark modified nor repaint
  props_.set(9, true);
  EXPECT_EQ(props_.get(9), BoxPropertyValue(true));
  EXPECT_EQ(box_.box_colour, 0xFFu);
  EXPECT_EQ(owner_.modified_count, 1);
  EXPECT_EQ(owner_.repaint_count, 1);
}

TEST_F(BoxSurfaces, BackPlaneFlagsWeightsAndType) {
  BackPlaneProperties yz = props_.associated_backplane(1);
  EXPECT_EQ(yz.get(7), BoxPropertyValue(true));  // IsYZ
  EXPECT_EQ(yz.get(6), BoxPropertyValue(false));
  struct Flag {
    int id;
    uint8_t bit;
  };
  for (const Flag& f : {Flag{1, kHorizontalGrid}, Flag{2, kVerticalGrid}, Flag{9, kHorizontalSubdivisions},
                        Flag{10, kVerticalSubdivisions}, Flag{14, kHorizontalTicks}, Flag{15, kVerticalTicks},
                        Flag{25, kHorizontalSubTicks}, Flag{26, kVerticalSubTicks}}) {
    yz.set(f.id, true);
    EXPECT_EQ(box_.yz_plane.line_flags, f.bit) << BackPlaneProperties::name(f.id);
    EXPECT_EQ(yz.get(f.id), BoxPropertyValue(true));
    yz.set(f.id, false);
    EXPECT_EQ(box_.yz_plane.line_flags, 0);
  }
  yz.set(19, int32_t{0x1234});  // weights keep the low 8 bits
  EXPECT_EQ(box_.yz_plane.vertical_grid_line_weight, 0x34);
  EXPECT_EQ(yz.get(19), BoxPropertyValue(int32_t{0x34}));
  yz.set(4, int32_t{0x00FF00});
  EXPECT_EQ(box_.yz_plane.fill_color, 0x00FF00u);
  EXPECT_THROW(yz.set(6, true), PropertyError);  // IsXY is read-only
  yz.set_type(2);
  EXPECT_EQ(box_.yz_plane.grid_list, 14u);
  EXPECT_EQ(box_.yz_plane.limit_list, 17u);
  EXPECT_EQ(yz.get(8), BoxPropertyValue(true));
}

TEST(AxisRecords, AxisRoundTripAndLayout) {
  Axis a;
  a.kind = kAxisKindX;
  a.label = "Depth";
  a.num_grids = 7;
  a.axis_color = 0x00FF00;
  a.min_val = -3;
  a.max_val = 8;
  a.user_color = true;
  a.show_label = true;
  ArchiveWriter w;
  save_axis(w, a);
  // Version, six booleans, the counted label, six shorts, the colour, four doubles, the flag.
  EXPECT_EQ(w.bytes().size(), 4u + 6 + 1 + 5 + 12 + 4 + 32 + 1);
  Axis b;
  ArchiveReader r(w.bytes().data(), w.bytes().size());
  load_axis(r, b);
  EXPECT_EQ(r.remaining(), 0u);
  EXPECT_EQ(b.kind, kAxisKindX);
  EXPECT_EQ(b.label, "Depth");
  EXPECT_EQ(b.num_grids, 7);
  EXPECT_EQ(b.axis_color, 0x00FF00u);
  EXPECT_DOUBLE_EQ(b.min_val, -3);
  EXPECT_TRUE(b.user_color);
  EXPECT_TRUE(b.show_label);

  // A record older than 0x70005 holds the version only.
  ArchiveWriter old;
  save_axis(old, a, 0x70004);
  EXPECT_EQ(old.bytes().size(), 4u);
  Axis c;
  ArchiveReader ro(old.bytes().data(), old.bytes().size());
  load_axis(ro, c);
  EXPECT_EQ(c.label, "");
  // Truncated data raise ArchiveEnd.
  ArchiveReader cut(w.bytes().data(), 20);
  EXPECT_THROW(load_axis(cut, c), ArchiveEnd);
}

TEST(AxisRecords, BoxWithPlanesRoundTrip) {
  AxesBox box;
  box.axes_style = kPerimeterAxes;
  box.show_box = true;
  box.box_colour = 0xABCDEF;
  box.z_axis.label = "Height";
  box.xz_plane.fill = true;
  box.xz_plane.line_flags = kVerticalGrid | kHorizontalSubTicks;
  box.xz_plane.horizontal_sub_tick_mark_weight = 3;
  box.xz_plane.vertical_subdivision_color = 0x010203;
  ArchiveWriter w;
  save_axes_box(w, box, true);
  AxesBox back;
  ArchiveReader r(w.bytes().data(), w.bytes().size());
  load_axes_box(r, back, true);
  EXPECT_EQ(r.remaining(), 0u);
  EXPECT_EQ(back.axes_style, kPerimeterAxes);
  EXPECT_TRUE(back.show_box);
  EXPECT_EQ(back.box_colour, 0xABCDEFu);
  EXPECT_EQ(back.z_axis.label, "Height");
  EXPECT_TRUE(back.xz_plane.fill);
  EXPECT_EQ(back.xz_plane.line_flags, box.xz_plane.line_flags);
  EXPECT_EQ(back.xz_plane.horizontal_sub_tick_mark_weight, 3);
  EXPECT_EQ(back.xz_plane.vertical_subdivision_color, 0x010203u);
  EXPECT_EQ(back.xz_plane.type, 2);
  EXPECT_FALSE(back.xy_plane.fill);

  // Without the flag: only the box's own values, at the enclosing version.
  ArchiveWriter own;
  save_axes_box(own, box, false);
  EXPECT_EQ(own.bytes().size(), 8u);
}

TEST(AxisRecords, StylesOutOfRangeLoadAsNone) {
  for (int16_t style : {int16_t{7}, int16_t{-3}, int16_t{2}}) {
    ArchiveWriter w;
    w.i2(style);
    w.i4(0);
    w.i2(0);
    AxesBox box;
    ArchiveReader r(w.bytes().data(), w.bytes().size());
    load_axes_box(r, box, false);
    EXPECT_EQ(box.axes_style, kNoAxes) << style;
  }
}

TEST(AxisRecords, OldBoxesCarryTheirPartsInBlobs) {
  Axis y;
  y.label = "Blob";
  ArchiveWriter axis_record;
  save_axis(axis_record, y, 0x7000B);
  ArchiveWriter w;
  w.i2(1);
  w.i4(0);
  w.i2(1);
  w.i4(static_cast<int32_t>(axis_record.bytes().size()));
  std::vector<uint8_t> data = w.bytes();
  data.insert(data.end(), axis_record.bytes().begin(), axis_record.bytes().end());
  ArchiveWriter empty_blobs;
  for (int k = 0; k < 5; ++k) empty_blobs.i4(0);
  data.insert(data.end(), empty_blobs.bytes().begin(), empty_blobs.bytes().end());
  AxesBox box;
  ArchiveReader r(data.data(), data.size());
  load_axes_box(r, box, false, 0x7000B);
  EXPECT_EQ(box.y_axis.label, "Blob");
  EXPECT_EQ(r.remaining(), 0u);
  // A blob claiming more bytes than remain is refused.
  ArchiveWriter bad;
  bad.i2(1);
  bad.i4(0);
  bad.i2(1);
  bad.i4(1000);
  ArchiveReader rb(bad.bytes().data(), bad.bytes().size());
  EXPECT_THROW(load_axes_box(rb, box, false, 0x7000B), ArchiveEnd);
}

}  // namespace
}  // namespace plot3d
