// POV-Ray scenes: the text of each part, the failures that stop the export, and whole scenes
// rendered by povray.
#include "plot3d/pov_export.h"

#include <gtest/gtest.h>

#include <sstream>

#include "export_support.h"
#include "plot3d/colour_scale.h"

namespace plot3d {
namespace {

using testing_export::count_of;

std::string float_text(double v) {
  std::ostringstream os;
  os << static_cast<float>(v);
  return os.str();
}

class PovScene : public ::testing::Test {
 protected:
  std::string write(const ModelMap& models, bool expect_ok = true) {
    std::ostringstream os;
    EXPECT_EQ(export_pov(os, view_, models), expect_ok);
    return os.str();
  }
  SceneView view_;
};

TEST_F(PovScene, HeightGridGivesOneTexturedObjectATriangle) {
  auto m = testing_export::height_grid(2, 2, {0, 1, 2, 3});
  view_.sceneBounds = Extent::make({0, 0, 0}, {1, 3, 1});
  const std::string text = write({{0, m.get()}});
  EXPECT_EQ(count_of(text, "object {"), 2u);
  EXPECT_EQ(count_of(text, "\ttriangle {"), 2u);
  EXPECT_EQ(count_of(text, "mesh {"), 0u);
  EXPECT_EQ(count_of(text, "transform MODELVIEW\n"), 2u);
  // The first triangle's mean height is 1 of 0..3; the second's 2.
  for (double t : {1.0 / 3, 2.0 / 3}) {
    const Rgb c = rainbow_colour(t);
    const std::string want = "texture { pigment { color rgb <" + float_text(c[0]) + " " + float_text(c[1]) + " " +
                             float_text(c[2]) + " > } }\n";
    EXPECT_EQ(count_of(text, want), 1u) << want;
  }
}

TEST_F(PovScene, XyzGridGivesOneMeshInThePolygonColour) {
  auto m = testing_export::grid_mesh(2, 2, [](int i, int j) { return i + 2 * j; });
  const std::string text = write({{0, m.get()}});
  EXPECT_EQ(count_of(text, "object {"), 1u);
  EXPECT_EQ(count_of(text, "mesh {"), 1u);
  EXPECT_EQ(count_of(text, "triangle {"), 2u);
  EXPECT_EQ(count_of(text, "texture"), 1u);
  // Polygon colour 0xFF2040C0: red C0, green 40, blue 20.
  EXPECT_NE(text.find("< (0.752941) (0.25098) (0.12549) > } }\n"), std::string::npos) << text;
  // T1(0) = V(0,0), V(1,0), V(0,1); T2(0) = V(1,0), V(1,1), V(0,1).
  EXPECT_NE(text.find("< (0) (0) (0) >,\n\t\t\t< (1) (1) (0) >,\n\t\t\t< (0) (2) (1) >\n"), std::string::npos) << text;
  EXPECT_NE(text.find("< (1) (1) (0) >,\n\t\t\t< (1) (3) (1) >,\n\t\t\t< (0) (2) (1) >\n"), std::string::npos) << text;
}

TEST_F(PovScene, SmoothShadingWritesANormalBesideEachVertex) {
  auto m = testing_export::grid_mesh(3, 3, [](int, int) { return 0; });
  m->set_flag(Flag::SmoothShading, true);
  const std::string text = write({{0, m.get()}});
  EXPECT_EQ(count_of(text, "smooth_triangle {"), 8u);
  EXPECT_EQ(count_of(text, ",\t< ("), 24u);
  // A flat grid's normals are vertical.
  EXPECT_EQ(count_of(text, "< (0) (1) (0) >") + count_of(text, "< (0) (-1) (0) >"), 24u) << text;
}

TEST_F(PovScene, TriangleWithTwoEqualVerticesIsLeftOut) {
  auto m = testing_export::grid_mesh(3, 2, [](int, int) { return 0; });
  std::vector<Vec3> v;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) v.push_back({float(i), 0, float(j)});
  v[1] = v[0];  // T1(0) = (0, 1, 3) collapses; T2(0) = (1, 4, 3) and the rest stay
  ASSERT_TRUE(m->set_grid(v, 3, 2));
  EXPECT_EQ(count_of(write({{0, m.get()}}), "triangle {"), 3u);
}

TEST_F(PovScene, ViewRotationIsDeclaredInDegrees) {
  view_.rotation = 0.5;
  view_.tilt = -0.25;
  auto m = testing_export::grid_mesh(2, 2, [](int, int) { return 0; });
  const std::string text = write({{0, m.get()}});
  EXPECT_NE(text.find("#declare MODELVIEW = transform {\n\trotate < 0 (28.6479) 0 >\n\trotate < (-14.3239) 0 0 >\n"
                      "\trotate < 0 (0) 0 >\n}\n"),
            std::string::npos)
      << text;
}

TEST_F(PovScene, CameraOfEachProjection) {
  auto m = testing_export::grid_mesh(2, 2, [](int, int) { return 0; });
  view_.lookAt = {1, 2, 3};
  view_.eyeDistance = 7;
  view_.fieldOfView = 90;
  view_.nearDistance = 0.1;
  view_.aspect = 2;
  view_.unconstrainedAspect = 3;
  struct Case {
    bool perspective, constrained;
    const char* want;
  } cases[] = {
      {true, false, "camera {\n\tperspective\n\tdirection 0.1\n\tangle 90\n"},
      {false, true, "camera {\n\torthographic\n\tup < (0.1), (1), (0) >\n\tright < (-0.2), (0), (0) >\n"},
      {false, false, "\tright < (-0.3), (0), (0) >\n"},
  };
  for (const auto& c : cases) {
    view_.perspective = c.perspective;
    view_.constrainedView = c.constrained;
    const std::string text = write({{0, m.get()}});
    EXPECT_NE(text.find(c.want), std::string::npos) << text;
    EXPECT_NE(text.find("\tlocation < (1) (2) (7) >\n\tlook_at < (1) (2) (3) >\n}\n"), std::string::npos) << text;
  }
}

TEST_F(PovScene, LightsAtInfinityAreMovedOutByTheSceneRadius) {
  auto m = testing_export::grid_mesh(2, 2, [](int, int) { return 0; });
  view_.sceneRadius = 2;
  Light far(0), near(1), off(2);
  far.position = {1, 2, 3, 0};
  far.diffuse = {1, 0.5f, 0.25f, 1};
  near.position = {1, 2, 3, 1};
  off.enabled = 0;
  view_.lights[0] = far;
  view_.lights[3] = near;
  view_.lights[5] = off;
  const std::string text = write({{0, m.get()}});
  EXPECT_EQ(count_of(text, "light_source {"), 2u);
  EXPECT_EQ(count_of(text, "// multiplying light position"), 1u);
  EXPECT_NE(text.find("light_source {\n\t// multiplying light position by 1000*model_radius to simulate an infinite "
                      "light\n\t< (200) (400) (600) >\n\tcolor rgb < (1) (0.5) (0.25) >\n}\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("light_source {\n\t< (1) (2) (3) >\n"), std::string::npos) << text;
}

TEST_F(PovScene, FailuresStopTheExport) {
  Light light(0);
  light.position = {0, 5, 0, 1};
  view_.lights[0] = light;
  // No models: false after the camera, no lights.
  std::string text = write({}, false);
  EXPECT_NE(text.find("camera {"), std::string::npos);
  EXPECT_EQ(text.find("light_source"), std::string::npos);
  // A mesh without data stops the walk; a settings-only model and a missing number do not.
  PlotModel placeholder;
  MeshModel empty;
  auto good = testing_export::grid_mesh(2, 2, [](int, int) { return 0; });
  text = write({{0, &placeholder}, {1, nullptr}, {2, &empty}, {3, good.get()}}, false);
  EXPECT_EQ(text.find("object"), std::string::npos);
  EXPECT_EQ(text.find("light_source"), std::string::npos);
  text = write({{0, &placeholder}, {1, nullptr}, {3, good.get()}}, true);
  EXPECT_EQ(count_of(text, "light_source {"), 1u);
  // A failed stream.
  std::ostringstream bad;
  bad.setstate(std::ios::badbit);
  EXPECT_FALSE(export_pov(bad, view_, {{0, good.get()}}));
  EXPECT_FALSE(export_pov_file("/nonexistent-folder/x.pov", view_, {{0, good.get()}}));
}

TEST_F(PovScene, NumbersIgnoreTheStreamLocaleAndFormat) {
  auto m = testing_export::grid_mesh(2, 2, [](int, int) { return 0.5; });
  std::ostringstream os;
  os.precision(2);
  os.setf(std::ios::fixed);
  ASSERT_TRUE(export_pov(os, view_, {{0, m.get()}}));
  EXPECT_NE(os.str().find("< (0) (0.5) (0) >"), std::string::npos) << os.str();
  EXPECT_EQ(os.precision(), 2) << "the caller's format is restored";
}

// Whole scenes through povray: both projections, a height grid and a mesh, lights at infinity
// and near; povray must parse and render without an error and the picture must show the plot.
TEST(PovRender, PovrayRendersTheScene) {
  if (!std::filesystem::exists("/usr/bin/povray")) TS_SKIP_WITHOUT("povray");
  auto h = testing_export::height_grid(5, 5, {0, 1, 2, 1, 0, 1, 2, 3, 2, 1, 2, 3, 4, 3, 2, 1, 2, 3, 2, 1, 0, 1, 2, 1, 0});
  auto m = testing_export::grid_mesh(4, 3, [](int i, int j) { return 0.2 * i - 0.1 * j; });
  m->set_flag(Flag::SmoothShading, true);
  SceneView view;
  view.sceneBounds = Extent::make({0, 0, 0}, {4, 4, 4});
  view.rotation = -0.6;
  view.tilt = 0.4;
  view.lookAt = {2, 1, 2};
  view.eyeDistance = 14;
  view.fieldOfView = 40;
  view.nearDistance = 1;
  view.sceneRadius = 4;
  Light sun(0), lamp(1);
  sun.position = {0, 1, 1, 0};
  sun.diffuse = {1, 1, 1, 1};
  lamp.position = {5, 8, 12, 1};
  lamp.diffuse = {0.6f, 0.6f, 0.6f, 1};
  view.lights[0] = sun;
  view.lights[1] = lamp;
  for (bool perspective : {true, false}) {
    view.perspective = perspective;
    view.fieldOfView = perspective ? 40 : 150;
    const std::string base = perspective ? "scene_perspective" : "scene_orthographic";
    const auto pov = testing_export::out_path(base + ".pov"), png = testing_export::out_path(base + ".png");
    std::filesystem::remove(png);
    ASSERT_TRUE(export_pov_file(pov, view, {{0, h.get()}, {1, m.get()}}));
    const auto r = testing_export::run("cd " + testing_export::quoted(pov.parent_path()) + " && povray +I" +
                                       testing_export::quoted(pov) + " +O" + testing_export::quoted(png) +
                                       " +W80 +H60 -D -V +FN");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("Error"), std::string::npos) << r.output;
    const auto pic = testing_export::run("/usr/bin/python3 " + testing_export::check_script("picture_read.py") + " " +
                                         testing_export::quoted(png));
    ASSERT_EQ(pic.status, 0) << pic.output;
    EXPECT_NE(pic.output.find("size 80 60"), std::string::npos) << pic.output;
    const auto differing = testing_export::lines_of(pic.output, "differing");
    ASSERT_EQ(differing.size(), 1u);
    EXPECT_GT(std::stoi(differing[0]), 200) << base << ": the plot covers part of the picture";
  }
}

}  // namespace
}  // namespace plot3d
