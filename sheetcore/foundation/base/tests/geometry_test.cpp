// Points, rectangles and boxes: edges, handles, snapping, union and intersection, distances,
// text forms, segment clipping and the coordinate space of boxes read from files.
#include "sheetcore/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/coordinate_space.h"
#include "sheetcore/serial_faults.h"

namespace {

TEST(Geometry, EdgesAreInside) {
  const shpRect r(10, 10, 100, 60);
  EXPECT_TRUE(shpPoint(100, 60).isIn(r));
  EXPECT_TRUE(shpPoint(10, 10).isIn(r));
  EXPECT_FALSE(shpPoint(101, 60).isIn(r));
  EXPECT_FALSE(shpPoint(50, 9).isIn(r));
  EXPECT_TRUE(r.intersects(shpRect(100, 60, 120, 80)));  // a shared corner
  EXPECT_TRUE(r.overlaps(shpRect(0, 60, 10, 70)));
  EXPECT_FALSE(r.intersects(shpRect(101, 0, 120, 80)));
  EXPECT_TRUE(shpRect(10, 10, 100, 60).isIn(r));
  EXPECT_FALSE(shpRect(9, 10, 100, 60).isIn(r));
  EXPECT_EQ(r.Area(), 90u * 50u);
  EXPECT_EQ(r.getExtent(), shpPoint(90, 50));
}

TEST(Geometry, SizeHandles) {
  const shpRect r(10, 10, 100, 60);
  const struct {
    int32_t code, size;
    shpRect expected;
  } cases[] = {
      {128, 5, {10, 10, 15, 15}}, {1, 5, {52, 55, 57, 60}},   {2, 5, {95, 32, 100, 37}},
      {4, 5, {95, 55, 100, 60}},  {8, 5, {52, 10, 57, 15}},   {16, 5, {10, 32, 15, 37}},
      {32, 5, {10, 55, 15, 60}},  {64, 5, {95, 10, 100, 15}}, {3, 5, {0, 0, 5, 5}},
      {128, 51, {0, 0, 0, 0}},    {128, -91, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(r.GetSizeHandle(c.code, c.size), c.expected) << r.GetSizeHandle(c.code, c.size).to_string();
  }
}

TEST(Geometry, SnapToRect) {
  const shpRect r(10, 10, 100, 60);
  const struct {
    shpPoint in, out;
  } cases[] = {{{200, 5}, {99, 10}}, {{0, 70}, {10, 59}}, {{50, 30}, {50, 30}}, {{100, 60}, {100, 60}}};
  for (const auto& c : cases) {
    shpPoint p = c.in;
    p.snap_to_rect(r);
    EXPECT_EQ(p, c.out) << c.in.x << "," << c.in.y;
  }
}

TEST(Geometry, BoundAndIntersection) {
  const shpBox a(0, 0, 10, 30, 5, 20), b(30, 5, 50, 40, 40, 20);
  shpBox u;
  u.bound(a, b);
  EXPECT_EQ(u, shpBox(0, 0, 50, 40, 20, 20));  // x (10 + 30) / 2
  shpBox c = b;
  c.alignPtY(21);
  u.bound(a, c);
  EXPECT_EQ(u.alignPtY(), 0);
  shpBox same = a;
  u.bound(a, same);
  EXPECT_EQ(u.alignPt(), shpPoint(5, 20));

  EXPECT_EQ(a & shpBox(0, 40, 10, 50, 0, 0), shpBox(-1, -1, -1, -1, -1, -1));  // below
  EXPECT_EQ(shpBox(0, 0, 10, 10, 0, 0) & shpBox(5, 3, 20, 7, 0, 0), shpBox(5, 3, 10, 7, 7, 5));
  // Apart horizontally only: the left edge is -1 but the result keeps its edges.
  EXPECT_EQ(shpBox(0, 0, 10, 10, 0, 0) & shpBox(20, 0, 30, 10, 0, 0), shpBox(-1, 0, 10, 10, 4, 5));
}

TEST(Geometry, BoxMoves) {
  shpBox b(0, 0, 10, 10, 2, 8);
  b.xlt(3, 7);
  EXPECT_EQ(b, shpBox(7, 3, 17, 13, 9, 11));
  b.align_to_point({100, 200});
  EXPECT_EQ(b.AnchorPt(), shpPoint(100, 200));
  EXPECT_EQ(b, shpBox(100, 192, 110, 202, 102, 200));
  EXPECT_TRUE(shpBox(0, 0, 5, 5, 0, 0).ltbox(shpBox(0, 6, 5, 9, 0, 0)));
  EXPECT_FALSE(shpBox(0, 0, 5, 6, 0, 0).ltbox(shpBox(0, 6, 5, 9, 0, 0)));
  EXPECT_TRUE(shpBox(5, 0, 9, 9, 0, 4).ordbox(shpBox(0, 0, 9, 9, 0, 5)));
  EXPECT_TRUE(shpBox(0, 0, 9, 9, 0, 5).ordbox(shpBox(1, 0, 9, 9, 0, 5)));
  EXPECT_FALSE(shpBox(1, 0, 9, 9, 0, 5).ordbox(shpBox(1, 0, 9, 9, 0, 5)));
}

TEST(Geometry, PointOperations) {
  EXPECT_EQ(shpPoint(-7, 7) / 2, shpPoint(-3, 3));
  EXPECT_EQ(shpPoint(2, 3) * shpPoint(4, 5), shpPoint(8, 15));
  EXPECT_TRUE(shpPoint(5, 1).ComputationallyBefore({0, 2}));
  EXPECT_TRUE(shpPoint(1, 2).ComputationallyBefore({2, 2}));
  EXPECT_TRUE(shpPoint(2, 2).ComputationallyAfter({2, 2}));
  EXPECT_FALSE(shpPoint(2, 2).ComputationallyBefore({2, 2}));
}

TEST(Geometry, Distances) {
  EXPECT_EQ(shpPoint(3, 4).distanceTo({0, 0}), 5);
  EXPECT_EQ(shpPoint(3, 4).distanceTo({3, 4}), 0);
  EXPECT_EQ(shpPoint(1, 1).distanceTo({0, 0}), 1);  // 1.414
  EXPECT_EQ(shpPoint(0, 0).distanceTo({1, 2}), 2);  // 2.236

  const shpLine horizontal{0, 10, 100, 10};
  shpPoint nearest;
  EXPECT_EQ(shpPoint(50, 0).distanceTo(horizontal, true, &nearest), 10);
  EXPECT_EQ(nearest, shpPoint(50, 10));
  EXPECT_EQ(shpPoint(103, 14).distanceTo(horizontal, true, &nearest), 5);
  EXPECT_EQ(nearest, shpPoint(100, 10));
  EXPECT_EQ(shpPoint(103, 14).distanceTo(horizontal, false, &nearest), 4);
  EXPECT_EQ(nearest, shpPoint(103, 10));

  const shpLine vertical{5, 50, 5, 0};
  EXPECT_EQ(shpPoint(0, -12).distanceTo(vertical, true, &nearest), 13);
  EXPECT_EQ(nearest, shpPoint(5, 0));
  EXPECT_EQ(shpPoint(0, -12).distanceTo(vertical, false), 5);

  const shpLine diagonal{0, 0, 10, 10};
  EXPECT_EQ(shpPoint(0, 10).distanceTo(diagonal, true, &nearest), 7);  // 7.07
  EXPECT_EQ(nearest, shpPoint(5, 5));
  EXPECT_EQ(shpPoint(20, 30).distanceTo(diagonal, true, &nearest), 22);  // to (10, 10)
  EXPECT_EQ(nearest, shpPoint(10, 10));

  shpCircle c;
  c.center = {0, 0};
  c.radius = 5;
  EXPECT_TRUE(shpPoint(3, 3).isIn(c));
  EXPECT_FALSE(shpPoint(3, 4).isIn(c));  // distance 5 is not below the radius
}

TEST(Geometry, TextForms) {
  shpRect r(9, 9, 9, 9);
  EXPECT_EQ(r.from_string("1 2 3"), 3);
  EXPECT_EQ(r, shpRect(1, 2, 3, 9));
  EXPECT_EQ(r.from_string("  -4\t5 6 7 8"), 4);
  EXPECT_EQ(r.to_string(), "-4 5 6 7");
  EXPECT_EQ(r.from_string("x"), 0);
  EXPECT_EQ(r.from_string("99999999999 -99999999999 0 0"), 4);
  EXPECT_EQ(r, shpRect(INT32_MAX, INT32_MIN, 0, 0));

  shpBox b;
  EXPECT_EQ(b.from_string("1 2 3 4 5 6"), 6);
  EXPECT_EQ(b.to_string(), "1 2 3 4 5 6");
  EXPECT_EQ(b.from_string("7 8 9 10 11"), 5);
  EXPECT_EQ(b, shpBox(7, 8, 9, 10, 11, 6));
}

TEST(Geometry, BoxesAsLegacyRecords) {
  TSRY_FILE* file = new_memory_record_file();
  ASSERT_EQ(begin_memory_record_file(file), 1);
  EXPECT_EQ(shpBox(-1, 2, 300000, 4, INT32_MIN, INT32_MAX).write(file), 0);
  wrtrec(file, "7 8 x");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(file->block), file->length),
            "-1 2 300000 4 -2147483648 2147483647\r\n7 8 x\r\n");
  file->seek(0, SEEK_SET);
  shpBox b;
  EXPECT_EQ(b.read(file), 0);
  EXPECT_EQ(b, shpBox(-1, 2, 300000, 4, INT32_MIN, INT32_MAX));
  EXPECT_EQ(b.read(file), 0);  // two fields parse, the rest keep their values
  EXPECT_EQ(b, shpBox(7, 8, 300000, 4, INT32_MIN, INT32_MAX));
  EXPECT_EQ(b.read(file), 1);  // the end: nothing changes
  EXPECT_EQ(b, shpBox(7, 8, 300000, 4, INT32_MIN, INT32_MAX));
  close_and_free_record_file(file);
}

TEST(Geometry, ClipCases) {
  const shpRect r(0, 0, 100, 100);
  shpLine out_right{50, 50, 250, 150};  // leaves through the right edge at y 75
  EXPECT_TRUE(clip_line_to_rect(out_right, r));
  EXPECT_EQ(out_right.x1, 50);
  EXPECT_EQ(out_right.x2, 100);
  EXPECT_EQ(out_right.y2, 75);

  shpLine left_of{-50, 0, -10, 100};
  EXPECT_FALSE(clip_line_to_rect(left_of, r));
  EXPECT_EQ(left_of.x1, -50);
  EXPECT_EQ(left_of.y2, 100);

  shpLine dot{5, 5, 5, 5};
  EXPECT_TRUE(clip_line_to_rect(dot, r));
  shpLine dot_out{101, 5, 101, 5};
  EXPECT_FALSE(clip_line_to_rect(dot_out, r));

  shpLine through{-50, 50, 150, 50};
  EXPECT_TRUE(clip_line_to_rect(through, r));
  EXPECT_EQ(through.x1, 0);
  EXPECT_EQ(through.x2, 100);
}

// Clipping against dense sampling of random segments: a segment with a sample well inside is
// visible, and the clipped ends are the first and last samples inside, within sampling error.
TEST(Geometry, ClipMatchesSampling) {
  std::mt19937 gen(12345);
  std::uniform_int_distribution<int32_t> coord(-300, 300);
  const shpRect r(-100, -80, 120, 90);
  constexpr int SAMPLES = 4000;
  for (int k = 0; k < 3000; ++k) {
    const shpLine original{coord(gen), coord(gen), coord(gen), coord(gen)};
    shpLine clipped = original;
    const bool visible = clip_line_to_rect(clipped, r);
    const double dx = original.x2 - original.x1, dy = original.y2 - original.y1;
    int first = -1, last = -1;
    bool deep = false;
    for (int s = 0; s <= SAMPLES; ++s) {
      const double t = static_cast<double>(s) / SAMPLES;
      const double x = original.x1 + t * dx, y = original.y1 + t * dy;
      if (x >= r.left() && x <= r.right() && y >= r.top() && y <= r.bottom()) {
        if (first < 0) first = s;
        last = s;
        if (x > r.left() + 1 && x < r.right() - 1 && y > r.top() + 1 && y < r.bottom() - 1) deep = true;
      }
    }
    SCOPED_TRACE(::testing::Message() << original.x1 << " " << original.y1 << " " << original.x2
                                      << " " << original.y2);
    if (deep) {
      ASSERT_TRUE(visible);
    }
    if (!visible) {
      EXPECT_EQ(first, -1);
      EXPECT_EQ(clipped.x1, original.x1);
      EXPECT_EQ(clipped.y2, original.y2);
      continue;
    }
    if (first < 0) continue;  // grazing a corner between samples
    const double tolerance = std::hypot(dx, dy) / SAMPLES + 1.0;
    EXPECT_LE(std::hypot(clipped.x1 - (original.x1 + first * dx / SAMPLES),
                         clipped.y1 - (original.y1 + first * dy / SAMPLES)), tolerance);
    EXPECT_LE(std::hypot(clipped.x2 - (original.x1 + last * dx / SAMPLES),
                         clipped.y2 - (original.y1 + last * dy / SAMPLES)), tolerance);
  }
}

}  // namespace

// Boxes read from a worksheet must lie in the worksheet's coordinate space; the limit itself
// is inside.
TEST(Geometry, ArchivedBoxesOutsideTheCoordinateSpaceAreRefused) {
  const int32_t L = kCoordinateLimit;
  struct Case {
    std::vector<int32_t> fields;  // four for a rectangle, six for a box
    bool accepted;
  } cases[] = {
      {{0, 0, 100, 40}, true},
      {{-L, -L, L, L}, true},
      {{0, 0, L + 1, 40}, false},
      {{-L - 1, 0, 10, 10}, false},
      {{0, INT32_MIN, 10, 10}, false},
      {{0, 0, 10, 10, 0, 5}, true},
      {{0, 0, 10, 10, L, -L}, true},
      {{0, 0, 10, 10, 0, L + 1}, false},
      {{0x80, 0, 10, 10, INT32_MAX, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.fields));
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    {
      tsArchive out(file.get());
      for (int32_t v : c.fields) out << v;
    }
    file->Rewind();
    tsArchive in(file.get());
    shpBox box;
    shpRect rect;
    tsObject& target = c.fields.size() == 6 ? static_cast<tsObject&>(box) : rect;
    if (c.accepted) {
      EXPECT_NO_THROW(target.read(in, 0));
      continue;
    }
    try {
      target.read(in, 0);
      ADD_FAILURE() << "accepted";
    } catch (const tsSerialException& e) {
      EXPECT_EQ(e.code(), BOX_OUTSIDE);
      EXPECT_STREQ(serial_fault_text(e.code()), "a box outside the worksheet");
    }
  }
}
