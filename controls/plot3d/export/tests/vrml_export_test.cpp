// VRML 1.0 worlds: the text of the mesh and the lights, the failures, and whole worlds read by
// an independent reader (tests/checks/vrml1_read.py).
#include "plot3d/vrml_export.h"

#include <gtest/gtest.h>

#include <sstream>

#include "export_support.h"

namespace plot3d {
namespace {

using testing_export::count_of;
using testing_export::lines_of;

std::string world(const SceneView& view, const ModelMap& models, bool expect_ok = true) {
  std::ostringstream os;
  EXPECT_EQ(export_vrml(os, view, models), expect_ok);
  return os.str();
}

// The reader's summary of a world written to a file.
std::string read_back(const std::string& name, const SceneView& view, const ModelMap& models) {
  const auto path = testing_export::out_path(name);
  EXPECT_TRUE(export_vrml_file(path, view, models));
  const auto r = testing_export::run("/usr/bin/python3 " + testing_export::check_script("vrml1_read.py") + " " +
                                     testing_export::quoted(path));
  EXPECT_EQ(r.status, 0) << r.output;
  return r.output;
}

TEST(VrmlWorld, GridOfThreeColumnsAndTwoRows) {
  auto m = testing_export::grid_mesh(3, 2, [](int i, int j) { return i * j; });
  SceneView view;
  const std::string text = world(view, {{0, m.get()}});
  EXPECT_NE(text.find("\t\tcoordIndex[\n\t\t\t0,1,3,-1,\n\t\t\t1,4,3,-1,\n\t\t\t1,2,4,-1,\n\t\t\t2,5,4,-1,\n\t\t]\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\t\t\t\t0, 3, -1,\n\t\t\t\t1, 4, -1,\n\t\t\t\t2, 5, -1,\n\t\t\t\t0, 1, 2, -1,\n"
                      "\t\t\t\t3, 4, 5, -1\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\t\tpoint[\n\t\t\t0 0 0,\n\t\t\t1 0 0,\n\t\t\t2 0 0,\n\t\t\t0 0 1,\n\t\t\t1 1 1,\n"
                      "\t\t\t2 2 1,\n\t\t]\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("diffuseColor\t1 1 1\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\t}\n}\n")) << text;

  const std::string summary = read_back("grid_3x2.wrl", view, {{0, m.get()}});
  EXPECT_EQ(lines_of(summary, "face"), (std::vector<std::string>{"0 1 3", "1 4 3", "1 2 4", "2 5 4"}));
  EXPECT_EQ(lines_of(summary, "line"), (std::vector<std::string>{"0 3", "1 4", "2 5", "0 1 2", "3 4 5"}));
  EXPECT_EQ(lines_of(summary, "points"), std::vector<std::string>{"6"});
  EXPECT_EQ(lines_of(summary, "normals"), std::vector<std::string>{"6"});
}

TEST(VrmlWorld, LightsCameraAndRotation) {
  auto m = testing_export::grid_mesh(2, 2, [](int, int) { return 0; });
  SceneView view;
  view.eyeDistance = 8;
  view.fieldOfView = 45;
  view.rotation = 0.5;
  Light on(0), off(1);
  on.position = {1, 2, 3, 1};
  on.diffuse = {1, 0.5f, 0, 1};
  off.enabled = 0;
  off.position = {0, 0, 1, 0};
  view.lights[0] = on;
  view.lights[4] = off;
  const std::string text = world(view, {{0, m.get()}});
  EXPECT_NE(text.find("\tDirectionalLight {\n\t\ton\tTRUE\n\t\tintensity\t1\n\t\tcolor\t1 0.5 0\n"
                      "\t\tdirection\t-1 -2 -3\n\t}\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("on\tFALSE\n"), std::string::npos);
  EXPECT_NE(text.find("\tPerspectiveCamera {\n\t\tposition\t0 0 8\n\t\tfocalDistance\t8\n\t\theightAngle\t0.785398\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\t\trotation 0 1 0 0.5\n\t\trotation 1 0 0 0\n"), std::string::npos) << text;

  const std::string summary = read_back("lights.wrl", view, {{0, m.get()}});
  EXPECT_EQ(lines_of(summary, "light"), (std::vector<std::string>{"1 -1 -2 -3", "0 -0 -0 -1"}));
  EXPECT_EQ(lines_of(summary, "camera"), std::vector<std::string>{"8 0.785398"});
}

TEST(VrmlWorld, WorldWithoutLightsStillHasCameraAndRotation) {
  auto m = testing_export::grid_mesh(2, 2, [](int, int) { return 0; });
  const std::string summary = read_back("no_lights.wrl", SceneView{}, {{0, m.get()}});
  EXPECT_TRUE(lines_of(summary, "light").empty());
  EXPECT_EQ(lines_of(summary, "node PerspectiveCamera"), std::vector<std::string>{"1"});
  EXPECT_EQ(lines_of(summary, "node Rotation"), std::vector<std::string>{"1"});
}

TEST(VrmlWorld, SeveralModelsAndHeightGridsReadBack) {
  auto h = testing_export::height_grid(4, 3, {0, 1, 2, 3, 1, 2, 3, 4, 2, 3, 4, 5});
  auto m = testing_export::grid_mesh(5, 2, [](int i, int) { return -i; });
  PlotModel placeholder;
  const std::string summary = read_back("two_models.wrl", SceneView{}, {{0, h.get()}, {1, &placeholder}, {2, m.get()}});
  EXPECT_EQ(lines_of(summary, "points"), std::vector<std::string>{"22"});
  EXPECT_EQ(lines_of(summary, "normals"), std::vector<std::string>{"22"});
  EXPECT_EQ(lines_of(summary, "face").size(), 12u + 8u);
  EXPECT_EQ(lines_of(summary, "node Coordinate3"), std::vector<std::string>{"2"});
}

TEST(VrmlWorld, StoredNormalsAreWrittenAsStored) {
  auto m = std::make_unique<MeshModel>();
  std::vector<Vec3> v{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
  std::vector<Vec3> n{{0, 1, 0}, {0.5f, 0.5f, 0}, {0, 0, 1}, {1, 0, 0}};
  ASSERT_TRUE(m->set_grid(v, 2, 2, n));
  const std::string text = world(SceneView{}, {{0, m.get()}});
  EXPECT_NE(text.find("vector[\n\t\t\t0 1 0,\n\t\t\t0.5 0.5 0,\n\t\t\t0 0 1,\n\t\t\t1 0 0,\n\t\t]\n"), std::string::npos)
      << text;
}

TEST(VrmlWorld, Failures) {
  SceneView view;
  // No models: false, the top separator stays open.
  std::string text = world(view, {}, false);
  EXPECT_NE(text.find("Rotation {"), std::string::npos);
  EXPECT_EQ(count_of(text, "Separator {"), 1u);
  // A mesh without data.
  MeshModel empty;
  EXPECT_EQ(world(view, {{0, &empty}}, false).find("Coordinate3"), std::string::npos);
  auto m = testing_export::grid_mesh(2, 2, [](int, int) { return 0; });
  std::ostringstream bad;
  bad.setstate(std::ios::failbit);
  EXPECT_FALSE(export_vrml(bad, view, {{0, m.get()}}));
  EXPECT_FALSE(export_vrml_file("/nonexistent-folder/x.wrl", view, {{0, m.get()}}));
}

}  // namespace
}  // namespace plot3d
