// The PostScript of feedback primitives, from hand-made feedback buffers.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "export_support.h"
#include "plot3d/eps_export.h"

namespace plot3d {
namespace {

using testing_export::count_of;

// A feedback buffer built a primitive at a time (7 values a vertex: x, y, z, r, g, b, a).
struct Feedback {
  struct V {
    float x, y, z, r, g, b;
  };
  std::vector<float> values;
  Feedback& token(FeedbackToken t) {
    values.push_back(static_cast<float>(static_cast<int>(t)));
    return *this;
  }
  Feedback& vertex(V v) {
    values.insert(values.end(), {v.x, v.y, v.z, v.r, v.g, v.b, 1.0f});
    return *this;
  }
  Feedback& point(V v) { return token(FeedbackToken::point).vertex(v); }
  Feedback& line(V a, V b) { return token(FeedbackToken::line).vertex(a).vertex(b); }
  Feedback& polygon(std::initializer_list<V> vs) {
    token(FeedbackToken::polygon);
    values.push_back(static_cast<float>(vs.size()));
    for (const V& v : vs) vertex(v);
    return *this;
  }
  std::string eps(bool sort = false) const {
    EpsFrame f;
    f.viewport[2] = 200;
    f.viewport[3] = 100;
    f.pointSize = 4;
    return eps_text(f, values.data(), values.size(), sort, "Test");
  }
  // The primitives' part of the text.
  std::string body(bool sort = false) const {
    const std::string t = eps(sort);
    const size_t from = t.find("rectfill\n\n") + 10;
    return t.substr(from, t.find("grestore") - from);
  }
};

TEST(EpsText, FrameAroundThePrimitives) {
  Feedback fb;
  const std::string t = fb.eps();
  EXPECT_TRUE(t.starts_with("%!PS-Adobe-2.0 EPSF-2.0\n%%Creator: Test (using OpenGL feedback)\n"
                            "%%BoundingBox: 0 0 200 100\n%%EndComments\n\ngsave\n\n"))
      << t;
  EXPECT_NE(t.find("/threshold 0.005 def\n"), std::string::npos);
  for (const char* name : {"/bd ", "/triangle ", "/computediff1 ", "/computediff3 ", "/middlecolor ", "/gouraudtriangle "}) {
    EXPECT_NE(t.find(name), std::string::npos) << name;
  }
  EXPECT_NE(t.find("\n1 setlinewidth\n1 1 1 setrgbcolor\n0 0 200 100 rectfill\n\n"), std::string::npos);
  EXPECT_TRUE(t.ends_with("grestore\n\n%Add `showpage' to the end of this file to be able to print to a printer.\n"));
}

TEST(EpsText, PointIsAFilledCircleOfHalfThePointSize) {
  Feedback fb;
  fb.point({10, 20, 0.5f, 1, 0, 0});
  EXPECT_EQ(fb.body(), "1 0 0 setrgbcolor\n10 20 2 0 360 arc fill\n\n");
}

TEST(EpsText, LinesAreSteppedByTheirColourChange) {
  struct Case {
    const char* what;
    Feedback::V a, b;
    size_t strokes;
  } cases[] = {
      {"equal colours: one stroke", {0, 0, 0, 0.2f, 0.3f, 0.4f}, {100, 0, 0, 0.2f, 0.3f, 0.4f}, 1},
      {"black to red over 130 pixels: 7 steps", {0, 0, 0, 0, 0, 0}, {130, 0, 0, 1, 0, 0}, 8},
      {"a short change still takes one step", {0, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0.5f, 0}, 2},
  };
  for (const auto& c : cases) {
    Feedback fb;
    fb.line(c.a, c.b);
    const std::string body = fb.body();
    EXPECT_EQ(count_of(body, "lineto stroke"), c.strokes) << c.what << "\n" << body;
    EXPECT_EQ(count_of(body, "setrgbcolor"), c.strokes) << c.what;
    EXPECT_EQ(count_of(body, "moveto"), c.strokes) << c.what;
  }
  // The steps start half a step in: the first stroke ends at 130 / 7 / 2.
  Feedback fb;
  fb.line({0, 0, 0, 0, 0, 0}, {130, 0, 0, 1, 0, 0});
  EXPECT_TRUE(fb.body().starts_with("0 0 0 setrgbcolor\n0 0 moveto\n9.28571 0 lineto stroke\n0.0714286 0 0 setrgbcolor\n"))
      << fb.body();
  EXPECT_TRUE(fb.body().ends_with("130 0 lineto stroke\n"));
  // A reset line is a line too.
  Feedback reset;
  reset.token(FeedbackToken::line_reset).vertex({0, 0, 0, 1, 1, 1}).vertex({1, 1, 0, 1, 1, 1});
  EXPECT_EQ(reset.body(), "1 1 1 setrgbcolor\n0 0 moveto\n1 1 lineto stroke\n");
}

TEST(EpsText, FlatAndSmoothPolygons) {
  Feedback flat;
  flat.polygon({{0, 0, 0, 0, 0, 1}, {10, 0, 0, 0, 0, 1}, {0, 10, 0, 0, 0, 1}});
  EXPECT_EQ(flat.body(), "newpath\n0 0 1 setrgbcolor\n0 0 moveto\n10 0 lineto\n0 10 lineto\nclosepath fill\n\n");
  Feedback smooth;
  smooth.polygon({{0, 0, 0, 0, 0, 1}, {10, 0, 0, 0, 0, 1}, {0, 10, 0, 1, 0, 1}});
  EXPECT_EQ(smooth.body(), "[0 10 0 0 0 10] [0 0 1] [0 0 1] [1 0 1] gouraudtriangle\n");
  // A smooth quad is fanned into two triangles from its first corner.
  Feedback quad;
  quad.polygon({{0, 0, 0, 0, 0, 0}, {1, 0, 0, 1, 0, 0}, {1, 1, 0, 0, 1, 0}, {0, 1, 0, 0, 0, 1}});
  EXPECT_EQ(quad.body(), "[0 1 1 0 0 1] [0 0 0] [1 0 0] [0 1 0] gouraudtriangle\n"
                         "[0 1 0 0 1 1] [0 0 0] [0 1 0] [0 0 1] gouraudtriangle\n");
  Feedback empty;
  empty.polygon({});
  EXPECT_EQ(empty.body(), "");
}

TEST(EpsText, SortingWritesTheFarthestFirst) {
  Feedback fb;
  fb.polygon({{0, 0, 0.1f, 1, 0, 0}, {1, 0, 0.1f, 1, 0, 0}, {0, 1, 0.1f, 1, 0, 0}});
  fb.point({5, 5, 0.5f, 0, 1, 0});
  fb.polygon({{0, 0, 0.9f, 0, 0, 1}, {1, 0, 0.9f, 0, 0, 1}, {0, 1, 0.9f, 0, 0, 1}});
  const std::string sorted = fb.body(true), unsorted = fb.body(false);
  EXPECT_LT(sorted.find("0 0 1 setrgbcolor"), sorted.find("0 1 0 setrgbcolor"));
  EXPECT_LT(sorted.find("0 1 0 setrgbcolor"), sorted.find("1 0 0 setrgbcolor"));
  EXPECT_LT(unsorted.find("1 0 0 setrgbcolor"), unsorted.find("0 0 1 setrgbcolor"));
}

TEST(EpsText, OtherTokensAreSkippedWithTheirData) {
  Feedback fb;
  fb.token(FeedbackToken::pass_through).values.push_back(42);
  fb.token(FeedbackToken::bitmap).vertex({3, 3, 0, 1, 1, 1});
  fb.token(FeedbackToken::draw_pixel).vertex({3, 3, 0, 1, 1, 1});
  fb.token(FeedbackToken::copy_pixel).vertex({3, 3, 0, 1, 1, 1});
  fb.point({7, 8, 0, 0, 0, 0});
  EXPECT_EQ(fb.body(), "0 0 0 setrgbcolor\n7 8 2 0 360 arc fill\n\n");
}

TEST(EpsText, CutOffOrUnknownDataEndsThePrimitives) {
  Feedback fb;
  fb.point({1, 1, 0, 0, 0, 0});
  fb.polygon({{0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}});
  Feedback cut = fb;
  cut.values.resize(cut.values.size() - 3);
  EXPECT_EQ(count_of(cut.body(), "arc fill"), 1u);
  EXPECT_EQ(count_of(cut.body(), "closepath"), 0u);
  Feedback huge;
  huge.token(FeedbackToken::polygon).values.push_back(1e9f);
  EXPECT_EQ(huge.body(), "");
  Feedback unknown;
  unknown.values = {12345.0f, 1, 2, 3};
  unknown.point({1, 1, 0, 0, 0, 0});
  EXPECT_EQ(unknown.body(), "");
}

}  // namespace
}  // namespace plot3d
