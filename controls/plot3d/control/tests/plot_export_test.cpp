// What the file exports read of a plot (its models by number, view and lights) and the export
// path's extension rule.
#include <gtest/gtest.h>

#include "plot3d/plot_export.h"

namespace plot3d {
namespace {

TEST(PlotExportPath, ExtensionOfTheEntryOnlyWhenTheFileNameHasNoDot) {
  struct Case {
    const char* chosen;
    int entry;
    const char* path;
  };
  const Case cases[] = {
      {"/tmp/scene", 1, "/tmp/scene.wrl"},       {"/tmp/scene", 2, "/tmp/scene.eps"},
      {"/tmp/scene", 3, "/tmp/scene.pov"},       {"/tmp/scene", 4, "/tmp/scene.bmp"},
      {"/tmp/scene", 5, "/tmp/scene"},           {"/tmp/scene.ps", 2, "/tmp/scene.ps"},
      {"/tmp/plots.old/scene", 2, "/tmp/plots.old/scene.eps"},  // a folder's dot does not count
      {"/home/j.smith/.cache/scene", 3, "/home/j.smith/.cache/scene.pov"},
      {"/tmp/plots.old/scene.v2", 1, "/tmp/plots.old/scene.v2"},
      {"scene", 1, "scene.wrl"},                 {".scene", 1, ".scene"},
  };
  for (const Case& c : cases) EXPECT_EQ(export_path_for(c.chosen, c.entry), c.path) << c.chosen << " " << c.entry;
}

TEST(PlotScene, ViewLightsAndModelsComeFromThePlot) {
  PlotState plot;
  const double z[4] = {0, 1, 2, 3};
  int counter = 0;
  ASSERT_TRUE(plot.models.build_height_grid(Plane{z, 0}, 2, 2, &counter));
  plot.model(3);  // models 1 and 2 stay missing
  plot.view.perspective = true;
  plot.view.set_viewport(300, 200);
  plot.view.set_up_scene(plot.models.scene_bounds());

  const ModelMap map = plot_model_map(plot);
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at(0), plot.models.find(0));
  EXPECT_EQ(map.at(3), plot.models.find(3));

  const SceneView s = plot_scene_view(plot);
  EXPECT_EQ(s.tilt, plot.view.tilt);
  EXPECT_EQ(s.twist, plot.view.twist);
  EXPECT_TRUE(s.perspective);
  EXPECT_DOUBLE_EQ(s.aspect, 1.5);
  EXPECT_EQ(s.eyeDistance, plot.view.z_position);
  EXPECT_GT(s.sceneRadius, 0);
  EXPECT_EQ(s.lookAt[1], plot.view.centre.y);
  EXPECT_EQ(s.sceneBounds.max.y, 3.0f);  // the heights
  ASSERT_TRUE(s.lights[0] && s.lights[2]);
  EXPECT_EQ(s.lights[1]->diffuse, plot.lights[1]->diffuse);
  EXPECT_FALSE(s.lights[3]);
}

TEST(PlotScene, ExportRefusesAnEmptySizeAndAnUnknownEntry) {
  PlotState plot;
  const auto path = std::filesystem::temp_directory_path() / "plot3d_export_refused.wrl";
  EXPECT_FALSE(export_plot(plot, 1, path, 0, 100));
  EXPECT_FALSE(export_plot(plot, 7, path, 100, 100));
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace plot3d
