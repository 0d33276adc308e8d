// Graphics-list models: a hand-made list recorded (order, extent, copied arrays, refused
// nodes, polyhedra) and drawn off screen in its passes, with what a list leaves open closed.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "plot3d/offscreen_context.h"
#include "plot3d/primitive_list.h"
#include "gcext/gc_containers.h"
#include "values/embedded.h"
#include "values/records.h"

namespace plot3d {
namespace {

double word(float f) { return double(std::bit_cast<uint32_t>(f)); }

// A graphics list of hand-made nodes, given oldest first (the value keeps them newest first).
class TestList {
 public:
  // A one-column real matrix node.
  const sAnyval* node(std::vector<double> elements, int columns = 1) {
    auto& values = storage_.emplace_back(std::move(elements));
    sMatrix& m = matrices_.emplace_back();
    m.type = Mat;
    m._anr = static_cast<int32_t>(values.size()) / columns;
    m.data.rvp = values.data();
    m.data.dims[0] = m._anr;
    m.data.dims[1] = columns;
    return reinterpret_cast<const sAnyval*>(&m);
  }
  const sAnyval* text(const char* s) {
    sString& str = strings_.emplace_back();
    str.type = Str;
    str.data.val = const_cast<char*>(s);
    str.data.len = static_cast<int32_t>(std::char_traits<char>::length(s)) + 1;
    return reinterpret_cast<const sAnyval*>(&str);
  }
  TestList& add(const sAnyval* v) {
    order_.push_back(v);
    return *this;
  }
  TestList& call(std::vector<double> elements) { return add(node(std::move(elements))); }
  const sAnyval* value() {
    cells_.assign(order_.size(), sCons{});
    sCons* next = nullptr;
    for (size_t k = 0; k < order_.size(); ++k) {
      cells_[k] = sCons{const_cast<sAnyval*>(order_[k]), next};
      next = &cells_[k];
    }
    list_ = sList{GraphicsList, 0, next};
    return reinterpret_cast<const sAnyval*>(&list_);
  }

 private:
  std::deque<std::vector<double>> storage_;
  std::deque<sMatrix> matrices_;
  std::deque<sString> strings_;
  ts::gc_vector<const sAnyval*> order_;
  std::vector<sCons> cells_;
  sList list_{};
};

// A triangle over the whole view (-1..1) in red.
void red_triangle(TestList& list) {
  list.call({2, GL_TRIANGLES})
      .call({7, word(1), word(0), word(0), word(1)})
      .call({22, word(-1), word(-1), word(0)})
      .call({22, word(3), word(-1), word(0)})
      .call({22, word(-1), word(3), word(0)})
      .call({3});
}

TEST(PrimitiveList, RecordsTheCallsOldestFirstAndTheExtentInDrawingOrder) {
  TestList list;
  list.call({1, 0, 10, 20, 30, -1, 1});  // x 0..10, y 20..30, z -1..1
  red_triangle(list);
  PrimitiveListModel m;
  ASSERT_TRUE(m.record(list.value()));
  ASSERT_EQ(m.calls().size(), 6u);
  EXPECT_EQ(m.calls().front().entry, 2);
  EXPECT_EQ(m.calls().back().entry, 3);
  EXPECT_EQ(m.calls()[2].words[0], std::bit_cast<uint32_t>(-1.0f));
  EXPECT_EQ(m.dataRange.min, (Vec3{20, -1, 0}));
  EXPECT_EQ(m.dataRange.max, (Vec3{30, 1, 10}));
  EXPECT_TRUE(m.has_data());
}

TEST(PrimitiveList, AListWithoutExtentSpansTheUnitCube) {
  TestList list;
  red_triangle(list);
  PrimitiveListModel m;
  ASSERT_TRUE(m.record(list.value()));
  EXPECT_EQ(m.dataRange.min, (Vec3{-1, -1, -1}));
  EXPECT_EQ(m.dataRange.max, (Vec3{1, 1, 1}));
}

TEST(PrimitiveList, ArraysAreCopiedWhenRecorded) {
  TestList list;
  const sAnyval* points = list.node({0, 0, 0, 1, 0, 0, 0, 1, 0}, 3);
  list.call({16, 32884}).call({18, 3, 5130, 0, make_embedded(points)}).call({25, GL_TRIANGLES, 0, 3});
  PrimitiveListModel m;
  ASSERT_TRUE(m.record(list.value()));
  ASSERT_EQ(m.arrays().size(), 1u);
  const_cast<double*>(reinterpret_cast<const sMatrix*>(points)->data.rvp)[3] = 99;
  EXPECT_EQ(m.arrays()[0][3], 1) << "the model keeps its own copy";
  EXPECT_EQ(m.calls()[1].array, 0);
}

TEST(PrimitiveList, IllegalNodesRefuseTheWholeList) {
  struct Case {
    const char* what;
    std::vector<double> node;
  };
  const Case cases[] = {
      {"entry 0", {0, 1}},
      {"an entry outside the table", {500}},
      {"a word too many", {3, 1}},
      {"a draw past the bound arrays", {25, GL_TRIANGLES, 0, 3}},
  };
  for (const Case& c : cases) {
    TestList list;
    red_triangle(list);
    if (c.node.front() == 25) list.call({16, 32884});
    list.call(c.node);
    PrimitiveListModel m;
    std::string message, detail;
    EXPECT_FALSE(m.record(list.value(), &message, &detail)) << c.what;
    EXPECT_EQ(message, kIllegalGraphicsPrimitive) << c.what;
    EXPECT_FALSE(detail.empty()) << c.what;
    EXPECT_FALSE(m.has_data()) << c.what;
  }
  // A nested value that is no matrix where an array belongs.
  TestList list;
  list.call({18, 3, 5130, 0, make_embedded(list.text("x"))});
  PrimitiveListModel m;
  std::string message;
  EXPECT_FALSE(m.record(list.value(), &message));
  EXPECT_EQ(message, kIllegalGraphicsPrimitive);
}

TEST(PrimitiveList, PolyhedraAreSolvedWhenRecordedAndUnknownNamesRefused) {
  TestList list;
  list.add(list.text("+cube"));
  PrimitiveListModel m;
  ASSERT_TRUE(m.record(list.value()));
  ASSERT_EQ(m.polyhedra().size(), 1u);
  EXPECT_EQ(m.calls().front().polyhedron, 0);
  EXPECT_TRUE(m.polyhedra().front().coloured);
  EXPECT_EQ(m.polyhedra().front().face_count, 6);

  TestList unknown;
  unknown.add(unknown.text("no such solid"));
  std::string message;
  EXPECT_FALSE(m.record(unknown.value(), &message));
  EXPECT_FALSE(message.empty());
  EXPECT_NE(message, kIllegalGraphicsPrimitive);
}

class PrimitiveListDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(context.create(kSize, kSize));
    ASSERT_TRUE(context.make_current());
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  void TearDown() override { context.make_not_current(); }
  std::array<uint8_t, 4> pixel(int x, int y) {
    const std::vector<uint8_t>& p = context.pixels();
    const size_t at = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
    return {p[at], p[at + 1], p[at + 2], p[at + 3]};
  }
  static constexpr int kSize = 32;
  OffscreenContext context;
};

TEST_F(PrimitiveListDrawing, TheFacePassPlaysTheCallsWhenItsStyleIsOn) {
  TestList list;
  red_triangle(list);
  PrimitiveListModel m;
  ASSERT_TRUE(m.record(list.value()));
  m.set_flag(Flag::DrawFilledPolygons, false);
  EXPECT_FALSE(m.draw(1, 8));
  EXPECT_EQ(pixel(16, 16), (std::array<uint8_t, 4>{255, 255, 255, 255}));
  m.set_flag(Flag::DrawFilledPolygons, true);
  EXPECT_TRUE(m.draw(1, 8));
  EXPECT_EQ(pixel(16, 16), (std::array<uint8_t, 4>{255, 0, 0, 255}));
}

TEST_F(PrimitiveListDrawing, ContourPlotsDrawNoPointsAndDataPointsNoFaces) {
  TestList list;
  red_triangle(list);
  PrimitiveListModel m;
  ASSERT_TRUE(m.record(list.value()));
  m.flags = kFlagsMask;
  m.view_kind = static_cast<int32_t>(ViewAs::contour);
  EXPECT_FALSE(m.draw(3, 8));
  m.view_kind = static_cast<int32_t>(ViewAs::data_points);
  EXPECT_FALSE(m.draw(1, 8));
  EXPECT_TRUE(m.draw(3, 8));
}

TEST_F(PrimitiveListDrawing, WhatAListLeavesOpenIsClosed) {
  TestList list;
  list.call({11}).call({11}).call({8, word(5), word(0), word(0)}).call({4, 7, 4864}).call({2, GL_TRIANGLES});
  PrimitiveListModel m;
  ASSERT_TRUE(m.record(list.value()));
  m.set_flag(Flag::DrawFilledPolygons, true);
  m.draw(1, 8);
  while (glGetError() != GL_NO_ERROR) {
  }
  GLint depth = 0, list_in_progress = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  glGetIntegerv(GL_LIST_INDEX, &list_in_progress);
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(list_in_progress, 0);
  // The frame goes on drawing where it was.
  TestList red;
  red_triangle(red);
  PrimitiveListModel after;
  ASSERT_TRUE(after.record(red.value()));
  after.set_flag(Flag::DrawFilledPolygons, true);
  EXPECT_TRUE(after.draw(1, 8));
  EXPECT_EQ(pixel(16, 16), (std::array<uint8_t, 4>{255, 0, 0, 255}));
}

TEST_F(PrimitiveListDrawing, ColouredPolyhedraDrawTheirFaceColours) {
  TestList list;
  list.add(list.text("+cube"));
  PrimitiveListModel m;
  ASSERT_TRUE(m.record(list.value()));
  glScalef(0.5f, 0.5f, 0.5f);
  m.set_flag(Flag::DrawFilledPolygons, true);
  EXPECT_TRUE(m.draw(1, 8));
  EXPECT_EQ(pixel(16, 16), (std::array<uint8_t, 4>{0, 255, 0, 255})) << "squares are green";
  EXPECT_EQ(pixel(1, 1), (std::array<uint8_t, 4>{255, 255, 255, 255}));
}

}  // namespace
}  // namespace plot3d
