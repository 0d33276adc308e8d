// The insertion wizard: page flow, the plot set-up of each choice, the samples and the preview
// drawn off screen.
#include "plot3d/pages/plot_wizard.h"

#include <gtest/gtest.h>

#include <cmath>

#include "plot3d/offscreen_context.h"

namespace plot3d::pages {
namespace {

WizardChoices choose(int type, int style, int colouring, Colour solid = rgb(255, 0, 0)) {
  WizardChoices c;
  c.plotType = type;
  c.style = style;
  c.colouring = colouring;
  c.solidColour = solid;
  return c;
}

TEST(WizardSetUp, SurfaceFilledWhiteIsLit) {
  PlotModel m;
  WizardView v;
  apply_wizard_settings(choose(0, 1, 1), v, &m);
  EXPECT_TRUE(m.flag(Flag::DrawFilledPolygons));
  EXPECT_FALSE(m.flag(Flag::DrawLines));
  EXPECT_EQ(m.PolygonColormap, 0);
  EXPECT_EQ(m.PolygonColor, 0xFFFFFFFFu);
  EXPECT_TRUE(v.lighting);
  EXPECT_EQ(v.tilt, 35);
  EXPECT_EQ(v.twist, -10);
  EXPECT_EQ(m.spectrum, 4u) << "coloured along z only";
}

TEST(WizardSetUp, BarLayoutsAndTwist) {
  struct Case {
    int style, layout;
    double twist;
  } cases[] = {{0, 0, -10}, {1, 1, 90}, {2, 2, 90}};
  for (const auto& c : cases) {
    PlotModel m;
    WizardView v;
    apply_wizard_settings(choose(3, c.style, 0), v, &m);
    EXPECT_EQ(m.view_as(), ViewAs::bar);
    EXPECT_EQ(m.BarPlotLayout, c.layout);
    EXPECT_EQ(v.twist, c.twist);
    EXPECT_EQ(m.spectrum, 2u) << "bars are coloured along y";
  }
}

TEST(WizardSetUp, DataPointsInASolidColourAreOpaque) {
  PlotModel m;
  WizardView v;
  WizardChoices c = choose(4, 2, 2, rgb(255, 0, 0));
  c.symbol = 3;
  c.symbolSize = 7;
  apply_wizard_settings(c, v, &m);
  EXPECT_EQ(m.view_as(), ViewAs::data_points);
  EXPECT_TRUE(m.flag(Flag::ScatterLines));
  EXPECT_TRUE(m.flag(Flag::ScatterPoints));
  EXPECT_EQ(m.LineColor, 0xFF0000FFu);
  EXPECT_EQ(m.PointColor, 0xFF0000FFu);
  EXPECT_EQ(m.LineColorMap, 0);
  EXPECT_EQ(m.PointColormap, 0);
  EXPECT_EQ(m.PointSymbol, 3);
  EXPECT_EQ(m.PointSize, 7.0f);
  EXPECT_FALSE(v.lighting);
}

TEST(WizardSetUp, NumberedContoursForEveryStyle) {
  for (int style : {0, 1, 2, 5}) {
    PlotModel m;
    WizardView v;
    WizardChoices c = choose(1, style, 0);
    c.numberedContours = true;
    apply_wizard_settings(c, v, &m);
    EXPECT_EQ(m.view_as(), ViewAs::contour);
    EXPECT_TRUE(m.flag(Flag::NumberedContoursZ)) << style;
  }
  PlotModel m;
  WizardView v;
  apply_wizard_settings(choose(1, 1, 0), v, &m);
  EXPECT_TRUE(m.flag(Flag::FillZContours));
  EXPECT_FALSE(m.flag(Flag::DrawZContours));
}

TEST(WizardSetUp, VectorFieldStyles) {
  struct Case {
    int style;
    bool lines, filled;
  } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}};
  for (const auto& c : cases) {
    PlotModel m;
    WizardView v;
    apply_wizard_settings(choose(2, c.style, 0), v, &m);
    EXPECT_EQ(m.view_as(), ViewAs::vector_field);
    EXPECT_EQ(m.flag(Flag::VectorLines), c.lines);
    EXPECT_EQ(m.flag(Flag::VectorFilled), c.filled);
    EXPECT_EQ(m.PolygonColor, 0xFF000000u);
  }
}

TEST(WizardSetUp, ChoicesOutOfRangeEndTheSetUp) {
  PlotModel m;
  const uint32_t polygon = m.PolygonColor;
  WizardView v;
  apply_wizard_settings(choose(0, 1, 7), v, &m);
  EXPECT_TRUE(m.flag(Flag::DrawFilledPolygons)) << "the style was set";
  EXPECT_EQ(m.PolygonColor, polygon) << "the colouring was not";
  WizardView only;
  only.twist = 45;
  apply_wizard_settings(choose(0, 0, 0), only, nullptr);
  EXPECT_EQ(only.twist, -10) << "without a model only the twist is set";
  EXPECT_EQ(only.tilt, 0);
}

TEST(PlotWizardFlow, ButtonsFollowThePlotType) {
  PlotWizard w;
  int refreshes = 0;
  w.onChanged = [&](const WizardChoices&) { ++refreshes; };
  w.open();
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(w.choices.solidColour, 0xFF000000u);
  auto b = w.buttons();
  EXPECT_TRUE(b.next);
  EXPECT_FALSE(b.finish) << "no Finish on the first page";
  EXPECT_FALSE(w.back());
  ASSERT_TRUE(w.next());
  b = w.buttons();
  EXPECT_TRUE(b.next) << "a surface goes on to the colouring";
  EXPECT_FALSE(b.finish);
  EXPECT_FALSE(w.style_controls().numberedShown);
  ASSERT_TRUE(w.next());
  EXPECT_EQ(w.page(), PlotWizard::Page::colouring);
  EXPECT_TRUE(w.buttons().finish);
  EXPECT_FALSE(w.colour_button_enabled());
  w.choices.colouring = 2;
  EXPECT_TRUE(w.colour_button_enabled());
  ASSERT_TRUE(w.back());
  ASSERT_TRUE(w.back());
  w.choices.plotType = 1;
  w.changed();
  ASSERT_TRUE(w.next());
  b = w.buttons();
  EXPECT_TRUE(b.finish) << "a contour plot finishes on the style page";
  EXPECT_FALSE(w.next());
  EXPECT_TRUE(w.style_controls().numberedShown);
  EXPECT_STREQ(w.style_controls().captions[0], "Plot3DWizardContour0");
  w.choices.plotType = 4;
  EXPECT_TRUE(w.style_controls().symbolShown);
  EXPECT_TRUE(w.buttons().next);
}

TEST(WizardSamples, CornerValues) {
  const auto surface = wizard_surface_sample(false);
  ASSERT_EQ(surface.size(), 36u);
  EXPECT_DOUBLE_EQ(surface[0], 0.0);
  EXPECT_NEAR(surface[35], 0.0, 1e-12);
  EXPECT_NEAR(surface[2], 0.96, 1e-12) << "x = -1, y = -0.2";
  EXPECT_NEAR(surface[12], -0.96, 1e-12) << "x = -0.2, y = -1";
  const auto contour = wizard_surface_sample(true);
  EXPECT_NEAR(contour[0], -1.0, 1e-12);
  const auto field = wizard_vector_sample();
  EXPECT_EQ(field[0][0], -4);
  EXPECT_EQ(field[1][0], (-4) * (1 - 4) + 2);
  EXPECT_EQ(field[1][12], 0);
}

// The preview of every plot type draws something on its white background; a solid red surface
// shows red.
TEST(WizardPreviewRender, EachPlotTypeIsDrawn) {
  OffscreenContext ctx;
  ASSERT_TRUE(ctx.create(120, 120));
  WizardPreview preview;
  for (int type = 0; type < 5; ++type) {
    preview.refresh(choose(type, type == 4 ? 0 : 1, 0));
    preview.draw(120, 120);
    const auto& px = ctx.pixels();
    int drawn = 0;
    for (size_t k = 0; k < px.size(); k += 4) drawn += !(px[k] == 255 && px[k + 1] == 255 && px[k + 2] == 255);
    EXPECT_GT(drawn, 20) << "plot type " << type;
  }
  preview.refresh(choose(0, 1, 2, rgb(255, 0, 0)));
  preview.draw(120, 120);
  const auto& px = ctx.pixels();
  int red = 0;
  for (size_t k = 0; k < px.size(); k += 4) red += px[k] > 200 && px[k + 1] < 60 && px[k + 2] < 60;
  EXPECT_GT(red, 500);
}

}  // namespace
}  // namespace plot3d::pages
