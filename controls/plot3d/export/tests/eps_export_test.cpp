// EPS files of scenes drawn off screen through the feedback buffer, read back by Ghostscript.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <regex>

#include "export_support.h"
#include "plot3d/eps_export.h"
#include "plot3d/gl_context.h"
#include "plot3d/mesh_drawing.h"
#include "plot3d/offscreen_context.h"

namespace plot3d {
namespace {

constexpr int kWidth = 200, kHeight = 150;

class EpsExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ctx_.create(kWidth, kHeight));
    init_plot_gl_state();
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(1, 1, 1, 1);
    // A bowl seen from above and aside, grey by height within a box five times its height: the
    // corner colours of a triangle differ a little (Ghostscript's time grows with the colour
    // steps a triangle spans).
    model_ = testing_export::grid_mesh(9, 9, [](int i, int j) { return ((i - 4) * (i - 4) + (j - 4) * (j - 4)) / 4.0; });
    model_->dataRange = Extent::make({0, 0, 0}, {8, 8, 8});
    model_->set_flag(Flag::DrawFilledPolygons, true);
    model_->set_flag(Flag::SmoothShading, true);
    model_->PolygonColormap = 1;
    model_->ColormapIndex = 1;
    colourBox_ = Extent::make({0, 0, 0}, {8, 40, 8});
    env_.context = ctx_.record();
  }
  void draw() {
    ++draws_;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1.2, 1.2, -0.9, 0.9, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(30, 1, 0, 0);
    glRotatef(20, 0, 1, 0);
    glScalef(1 / 8.0f, 1 / 8.0f, 1 / 8.0f);
    glTranslatef(-4, -4, -4);

    draw_models({model_.get()}, colourBox_, env_);
  }
  std::string export_to(const std::string& name, int vertices, int extra) {
    const auto path = testing_export::out_path(name);
    FILE* f = std::fopen(path.c_str(), "w");
    EXPECT_NE(f, nullptr);
    EXPECT_TRUE(export_scene_as_eps(vertices, extra, true, [this] { draw(); }, f, kEpsCreator));
    std::fclose(f);
    return testing_export::read_text(path);
  }

  OffscreenContext ctx_;
  DrawEnvironment env_;
  std::unique_ptr<MeshModel> model_;
  Extent colourBox_;
  int draws_ = 0;
};

TEST_F(EpsExport, GhostscriptRendersTheFile) {
  if (!std::filesystem::exists("/usr/bin/gs")) TS_SKIP_WITHOUT("Ghostscript");
  const auto eps = testing_export::out_path("bowl.eps");
  ASSERT_TRUE(export_eps_file(eps, [this] { draw(); }));
  EXPECT_EQ(draws_, 1);
  const std::string text = testing_export::read_text(eps);
  EXPECT_GT(testing_export::count_of(text, "gouraudtriangle\n"), 100u) << "the bowl's 128 triangles are shaded";

  const auto bbox = testing_export::run("gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=bbox " + testing_export::quoted(eps));
  ASSERT_EQ(bbox.status, 0) << bbox.output;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(bbox.output, m, std::regex(R"(%%BoundingBox: (-?\d+) (-?\d+) (-?\d+) (-?\d+))")))
      << bbox.output;
  // Ghostscript takes white for paper: the marks are the bowl, well inside the declared box.
  EXPECT_NE(text.find("%%BoundingBox: 0 0 200 150\n"), std::string::npos);
  const int llx = std::stoi(m[1]), lly = std::stoi(m[2]), urx = std::stoi(m[3]), ury = std::stoi(m[4]);
  EXPECT_GE(llx, 0);
  EXPECT_GE(lly, 0);
  EXPECT_LE(urx, kWidth);
  EXPECT_LE(ury, kHeight);
  EXPECT_GT(urx - llx, kWidth / 3);
  EXPECT_GT(ury - lly, kHeight / 3);

  const auto png = testing_export::out_path("bowl_eps.png");
  const auto render = testing_export::run("gs -q -dBATCH -dNOPAUSE -dSAFER -dEPSCrop -r72 -sDEVICE=png16m -sOutputFile=" +
                                          testing_export::quoted(png) + " " + testing_export::quoted(eps));
  ASSERT_EQ(render.status, 0) << render.output;
  EXPECT_EQ(render.output.find("Error"), std::string::npos) << render.output;
  // The bowl's bottom is black (the low end of the grey scale); the corner is the white background.
  const auto pic = testing_export::run("/usr/bin/python3 " + testing_export::check_script("picture_read.py") + " " +
                                       testing_export::quoted(png) + " 100,75 0,0");
  ASSERT_EQ(pic.status, 0) << pic.output;
  EXPECT_NE(pic.output.find("size 200 150"), std::string::npos) << pic.output;
  const auto at = testing_export::lines_of(pic.output, "at");
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[1], "255 255 255");
  int r = 0, g = 0, b = 0;
  ASSERT_EQ(std::sscanf(at[0].c_str(), "%d %d %d", &r, &g, &b), 3);
  EXPECT_LT(r, 30) << at[0];
  EXPECT_EQ(r, g) << at[0];
  EXPECT_EQ(g, b) << at[0];
  const auto differing = testing_export::lines_of(pic.output, "differing");
  ASSERT_EQ(differing.size(), 1u);
  EXPECT_GT(std::stoi(differing[0]), 5000);
}

TEST_F(EpsExport, OverflowingBufferIsGrownAndTheSceneDrawnAgain) {
  const std::string roomy = export_to("roomy.eps", 10000, 1000);
  ASSERT_EQ(draws_, 1);
  draws_ = 0;
  const std::string grown = export_to("grown.eps", 1, 0);
  EXPECT_GT(draws_, 5) << "a buffer of 28 values cannot hold the bowl";
  EXPECT_EQ(grown, roomy) << "the file is written once, from the buffer that held everything";
  EXPECT_EQ(grown_feedback_size(28), 43u);
}

TEST_F(EpsExport, FailuresLeaveTheRenderModeAlone) {
  // No file: the scene is drawn, nothing written, false.
  EXPECT_FALSE(export_scene_as_eps(10000, 1000, true, [this] { draw(); }, nullptr, "x"));
  EXPECT_EQ(draws_, 1);
  // A throwing scene.
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(export_scene_as_eps(100, 0, true, [] { throw std::runtime_error("drawing failed"); }, f, "x"));
  EXPECT_EQ(std::ftell(f), 0);
  std::fclose(f);
  GLint mode = 0;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  EXPECT_EQ(mode, GL_RENDER);
  EXPECT_FALSE(export_eps_file("/nonexistent-folder/x.eps", [this] { draw(); }));
}

}  // namespace
}  // namespace plot3d
