// The plot's kept state: defaults, the archive part's round trip and its refusal of damaged
// data, the flat-view classification and the colour runs a canvas draws.
#include <gtest/gtest.h>

#include "plot3d/plot_state.h"

namespace plot3d {
namespace {

TEST(PlotState, StartsWithThreeColouredDirectionalLightsAndModelZero) {
  PlotState plot;
  ASSERT_NE(plot.models.find(0), nullptr);
  EXPECT_EQ(plot.model_count, 1);
  const std::array<float, 4> red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  ASSERT_TRUE(plot.lights[0] && plot.lights[1] && plot.lights[2]);
  EXPECT_EQ(plot.lights[0]->diffuse, red);
  EXPECT_EQ(plot.lights[1]->diffuse, green);
  EXPECT_EQ(plot.lights[2]->diffuse, blue);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(plot.lights[static_cast<size_t>(n)]->position[3], 0.0f);
  EXPECT_FALSE(plot.lights[3]);
  EXPECT_NEAR(plot.view.tilt * 57.29577951308232, 35, 1e-5);
}

TEST(PlotArchive, RoundTripKeepsBoxLightsAndModelSettings) {
  PlotState plot;
  plot.box[0][8] = BoxValue{3, 255, ""};
  plot.box[1][0x3] = BoxValue{5, -2.5, ""};
  plot.box[4][0x4] = BoxValue{8, 0, "title"};
  plot.create_light(5)->diffuse = {0.5f, 0.25f, 1, 1};
  plot.create_light(7);  // slot 7 is never saved
  plot.model(2).view_kind = static_cast<int>(ViewAs::contour);
  plot.model(2).LineColor = 0xFF00FF00u;
  plot.model(1).Shininess = 40;

  const std::vector<uint8_t> bytes = save_plot_archive(plot, 0x90001);
  PlotState back;
  ASSERT_TRUE(load_plot_archive(back, bytes.data(), bytes.size()));
  EXPECT_EQ(back.box, plot.box);
  ASSERT_TRUE(back.lights[5]);
  EXPECT_EQ(back.lights[5]->diffuse_colour(), plot.lights[5]->diffuse_colour());
  EXPECT_FALSE(back.lights[7]);
  EXPECT_EQ(back.model_count, 3);
  EXPECT_EQ(back.model(2).view_as(), ViewAs::contour);
  EXPECT_EQ(back.model(2).LineColor, 0xFF00FF00u);
  EXPECT_EQ(back.model(1).Shininess, 40);
}

TEST(PlotArchive, DamagedDataIsRefusedWithoutHarm) {
  PlotState plot;
  plot.model(3);
  const std::vector<uint8_t> bytes = save_plot_archive(plot, 0x90001);
  for (size_t cut = 0; cut < bytes.size(); cut += 7) {
    PlotState back;
    EXPECT_FALSE(load_plot_archive(back, bytes.data(), cut)) << cut;
    EXPECT_NE(back.models.find(0), nullptr);
  }
  std::vector<uint8_t> huge_count(bytes);
  huge_count[0] = 0x7F;  // box object count
  PlotState back;
  EXPECT_FALSE(load_plot_archive(back, huge_count.data(), huge_count.size()));
}

TEST(PlotArchive, ZeroModelCountLeavesTheModels) {
  PlotState plot;
  plot.model_count = 0;
  const std::vector<uint8_t> bytes = save_plot_archive(plot, 0x90001);
  PlotState back;
  back.model(4).Shininess = 9;
  ASSERT_TRUE(load_plot_archive(back, bytes.data(), bytes.size()));
  EXPECT_EQ(back.model_count, 5);
  EXPECT_EQ(back.model(4).Shininess, 9);
}

TEST(PlotState, FlatViewOnlyWhenEveryDataModelIsContourOrVectorField) {
  PlotState plot;
  plot.classify_view();
  EXPECT_FALSE(plot.view.flat);  // no data
  const double z[4] = {1, 2, 3, 4};
  int counter = 0;
  ASSERT_TRUE(plot.models.build_height_grid(Plane{z, 0}, 2, 2, &counter));
  ASSERT_TRUE(plot.models.build_height_grid(Plane{z, 0}, 2, 2, &counter));
  plot.model_count = counter;
  plot.model(0).view_kind = static_cast<int>(ViewAs::contour);
  plot.model(1).view_kind = static_cast<int>(ViewAs::vector_field);
  plot.classify_view();
  EXPECT_TRUE(plot.view.flat);
  plot.model(1).view_kind = static_cast<int>(ViewAs::surface);
  plot.classify_view();
  EXPECT_FALSE(plot.view.flat);
}

TEST(PlotState, EvaluationResetKeepsSettingsAndDropsData) {
  PlotState plot;
  const double z[4] = {1, 2, 3, 4};
  int counter = 0;
  ASSERT_TRUE(plot.models.build_height_grid(Plane{z, 0}, 2, 2, &counter));
  plot.model(0).LineColor = 0xFF123456u;
  ASSERT_TRUE(plot.model(0).has_data());
  plot.reset_models_for_evaluation();
  EXPECT_FALSE(plot.model(0).has_data());
  EXPECT_EQ(plot.model(0).LineColor, 0xFF123456u);
}

TEST(ColourRuns, RowsSplitAtColourChangesAndSkipTheBackground) {
  RgbaImage image{4, 2, {}};
  const uint8_t rows[2][4][4] = {{{255, 255, 255, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}},
                                 {{0, 0, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 255, 255}}};
  for (const auto& row : rows)
    for (const auto& px : row) image.pixels.insert(image.pixels.end(), px, px + 4);
  const std::vector<ColourRun> runs = colour_runs(image, 0xFFFFFF);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].x0, 1);
  EXPECT_EQ(runs[0].x1, 3);
  EXPECT_EQ(runs[0].colour, 0x0000FFu);
  EXPECT_EQ(runs[1].colour, 0xFF0000u);
  EXPECT_EQ(runs[3].y, 1);
  EXPECT_EQ(runs[3].x0, 3);
}

}  // namespace
}  // namespace plot3d
