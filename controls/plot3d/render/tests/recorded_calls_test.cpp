// Recorded graphics-list calls played back in the plot's passes off screen: model colours per
// pass, arrays owned by the recording, polyhedron blocks, the data range and refusals.
#include "plot3d/recorded_calls.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <bit>

#include "plot3d/offscreen_context.h"
#include "render_support.h"

namespace plot3d {
namespace {

constexpr int kCallSide = 100;
uint32_t fw(float v) { return std::bit_cast<uint32_t>(v); }

// Entry codes of the graphics lists.
enum : int { kBegin = 2, kEnd = 3, kColor = 7, kEnableClient = 16, kVertexPointer = 18, kVertex = 22, kDrawArrays = 25 };

class RecordedCallsDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ctx_.create(kCallSide, kCallSide));
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POINT_SMOOTH);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    model_.view_kind = static_cast<int>(ViewAs::surface);
    model_.PolygonColor = 0xFF00FF00u;  // green
    model_.LineColor = 0xFFFF0000u;     // blue
    model_.set_flag(Flag::DrawFilledPolygons, true);
    model_.set_flag(Flag::DrawLines, true);
  }
  // A triangle in the plane z = 0, without a colour of its own.
  void triangle(RecordedCalls& r) {
    ASSERT_TRUE(r.add_call(kBegin, {GL_TRIANGLES}));
    ASSERT_TRUE(r.add_call(kVertex, {fw(-0.8f), fw(-0.8f), fw(0)}));
    ASSERT_TRUE(r.add_call(kVertex, {fw(0.8f), fw(-0.8f), fw(0)}));
    ASSERT_TRUE(r.add_call(kVertex, {fw(0), fw(0.8f), fw(0)}));
    ASSERT_TRUE(r.add_call(kEnd, {}));
  }
  struct Counts {
    int green = 0, blue = 0, red = 0;
  };
  Counts draw(const RecordedCalls& r, int pass, const char* name) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    unsigned error = 1;
    r.draw(model_, Extent::make({-1, -1, -1}, {1, 1, 1}), pass, 8, &error);
    EXPECT_EQ(error, 0u);
    const auto& px = ctx_.pixels();
    testing_render::write_png(testing_render::render_path(std::string("recorded_") + name), px, kCallSide, kCallSide);
    Counts c;
    for (size_t k = 0; k < px.size(); k += 4) {
      c.red += px[k] > 200 && px[k + 1] < 60 && px[k + 2] < 60;
      c.green += px[k + 1] > 200 && px[k] < 60 && px[k + 2] < 60;
      c.blue += px[k + 2] > 200 && px[k] < 60 && px[k + 1] < 60;
    }
    return c;
  }
  OffscreenContext ctx_;
  PlotModel model_;
};

TEST_F(RecordedCallsDraw, PassesTakeTheModelsColoursAndStyles) {
  RecordedCalls r;
  triangle(r);
  EXPECT_EQ(r.size(), 5u);
  const Counts faces = draw(r, 1, "faces");
  EXPECT_GT(faces.green, 1500) << "a filled triangle in PolygonColor";
  const Counts lines = draw(r, 2, "lines");
  EXPECT_EQ(lines.green, 0);
  EXPECT_GT(lines.blue, 100) << "its outline in LineColor";
  EXPECT_LT(lines.blue, 600);
  model_.set_flag(Flag::DrawFilledPolygons, false);
  EXPECT_EQ(draw(r, 1, "faces_off").green, 0) << "the style flag of the kind is off";
  model_.view_kind = static_cast<int>(ViewAs::data_points);
  model_.set_flag(Flag::DrawFilledPolygons, true);
  EXPECT_EQ(draw(r, 1, "faces_points_kind").green, 0) << "data points never fill";
}

TEST_F(RecordedCallsDraw, ColoursOfTheCallsWinOverAColourmappedModel) {
  RecordedCalls r;
  ASSERT_TRUE(r.add_call(kColor, {fw(1), fw(0), fw(0), fw(1)}));
  triangle(r);
  model_.PolygonColormap = 1;
  EXPECT_GT(draw(r, 1, "own_colour").red, 1500);
}

TEST_F(RecordedCallsDraw, ArraysAreTheRecordingsOwn) {
  RecordedCalls r;
  {
    std::vector<double> vertices{-0.8, -0.8, 0, 0.8, -0.8, 0, 0, 0.8, 0};
    ASSERT_TRUE(r.add_call(kVertexPointer, {3, GL_DOUBLE, 0, 0}, {vertices}));
    vertices.assign(9, 0);  // the caller's array changes: the recording keeps its copy
  }
  ASSERT_TRUE(r.add_call(kEnableClient, {GL_VERTEX_ARRAY}));
  ASSERT_TRUE(r.add_call(kDrawArrays, {GL_TRIANGLES, 0, 3}));
  EXPECT_GT(draw(r, 1, "arrays").green, 1500);
  EXPECT_FALSE(r.add_call(kVertexPointer, {3, GL_DOUBLE, 0, 0})) << "a pointer word needs its array";
}

TEST_F(RecordedCallsDraw, PolyhedraAreBlocksOfTheRecording) {
  RecordedCalls r;
  ASSERT_TRUE(r.add_polyhedron("cube"));
  EXPECT_EQ(r.size(), 1u);
  model_.PolygonColormap = 1;
  glColor3f(1, 0, 0);
  // Seen along an axis the cube's face (corners at 1/sqrt(3)) covers the middle of the view,
  // in the current colour, or with "+" in the colour of four sides.
  EXPECT_GT(draw(r, 1, "cube").red, 2500);
  RecordedCalls coloured;
  ASSERT_TRUE(coloured.add_polyhedron("+cube"));
  glColor3f(1, 0, 0);
  EXPECT_GT(draw(coloured, 1, "cube_coloured").green, 2500);
  std::string reason;
  EXPECT_FALSE(r.add_polyhedron("no such solid", &reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(r.size(), 1u);
}

TEST(RecordedCalls, RefusalsDataRangeAndEmptiness) {
  RecordedCalls r;
  for (const int code : {0, 1, 27, -5}) EXPECT_FALSE(r.add_call(code, {})) << code;
  EXPECT_TRUE(r.empty());
  PlotModel m;
  unsigned error = 7;
  EXPECT_FALSE(r.draw(m, Extent::make({-1, -1, -1}, {1, 1, 1}), 1, 8, &error)) << "nothing to draw";
  EXPECT_EQ(error, 0u);
  EXPECT_EQ(r.data_range(), Extent::make({-1, -1, -1}, {1, 1, 1})) << "no extent: the unit cube";
  r.add_extent({0, 1, 2, 3, 4, 5});
  r.add_extent({-1, 0.5, 2.5, 6, 4, 4.5});
  // Worksheet x, y, z become drawing z, x, y.
  EXPECT_EQ(r.data_range(), Extent::make({2, 4, -1}, {6, 5, 1}));
  std::string reason;
  EXPECT_FALSE(r.record(nullptr, &reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(r.data_range(), Extent::make({-1, -1, -1}, {1, 1, 1})) << "a failed record keeps nothing";
}

}  // namespace
}  // namespace plot3d
