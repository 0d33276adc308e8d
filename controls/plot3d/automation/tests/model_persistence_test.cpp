// The saved form of model settings: round trips, the versions each host generation gets and
// the conversions of older versions.
#include <gtest/gtest.h>

#include <cstring>

#include "plot3d/archive.h"
#include "plot3d/colormap_table.h"
#include "plot3d/model_persistence.h"

namespace plot3d {
namespace {

void expect_same_settings(PlotModel& a, PlotModel& b) {
  EXPECT_EQ(a.flags, b.flags);
  EXPECT_EQ(a.LineColorMap, b.LineColorMap);
  EXPECT_EQ(a.PointColormap, b.PointColormap);
  EXPECT_EQ(a.PolygonColormap, b.PolygonColormap);
  EXPECT_EQ(a.LineColor, b.LineColor);
  EXPECT_EQ(a.PointColor, b.PointColor);
  EXPECT_EQ(a.PolygonColor, b.PolygonColor);
  EXPECT_EQ(a.LineWidth, b.LineWidth);
  EXPECT_EQ(a.PointSize, b.PointSize);
  EXPECT_EQ(a.PolygonOffsetFactor, b.PolygonOffsetFactor);
  EXPECT_EQ(a.view_kind, b.view_kind);
  EXPECT_EQ(a.Shininess, b.Shininess);
  EXPECT_EQ(a.dataRange, b.dataRange);
  EXPECT_EQ(a.ColormapIndex, b.ColormapIndex);
  EXPECT_EQ(a.ColormapName, b.ColormapName);
  EXPECT_EQ(a.spectrum, b.spectrum);
  EXPECT_EQ(a.LineStyle, b.LineStyle);
  EXPECT_EQ(a.DataPointsConnectivity, b.DataPointsConnectivity);
  EXPECT_EQ(a.BarPlotSpacing, b.BarPlotSpacing);
  EXPECT_EQ(a.BarPlotLayout, b.BarPlotLayout);
  EXPECT_EQ(a.PointSymbol, b.PointSymbol);
  for (int d = 0; d < 3; ++d) {
    EXPECT_EQ(a.contour_count(d, true), b.contour_count(d, true));
    EXPECT_EQ(a.contour_count(d, false), b.contour_count(d, false));
  }
  EXPECT_EQ(a.InterpolatedRows, b.InterpolatedRows);
  EXPECT_EQ(a.InterpolatedColumns, b.InterpolatedColumns);
  ASSERT_EQ(a.quickPlot != nullptr, b.quickPlot != nullptr);
  if (a.quickPlot) {
    EXPECT_EQ(a.quickPlot->U0, b.quickPlot->U0);
    EXPECT_EQ(a.quickPlot->V1, b.quickPlot->V1);
    EXPECT_EQ(a.quickPlot->M, b.quickPlot->M);
    EXPECT_EQ(a.quickPlot->flag, b.quickPlot->flag);
  }
}

void customise(PlotModel& m) {
  m.LineColorMap = 1;
  m.LineColor = 0x80102030u;
  m.PolygonColor = 0xFF00FF00u;
  m.LineWidth = 2.5f;
  m.PointSize = 4;
  m.view_kind = 1;
  m.flags ^= 0x0000015500F0F0F1ull;
  m.set_flag(Flag::AutoContourY, false);
  m.contours[1] = 7;
  m.contours3D[2] = 3;
  m.set_flag(Flag::AutoContourZ3D, false);
  m.Shininess = 12;
  m.dataRange = Extent::make({-1, 0, 2}, {3, 9, 4}, {0, 1, 1});
  m.ColormapIndex = 1;
  m.ColormapName = ColormapTable::kGreyName;
  m.spectrum = 3;
  m.LineStyle = 2;
  m.DataPointsConnectivity = 3;
  m.BarPlotSpacing = 35;
  m.BarPlotLayout = 2;
  m.PointSymbol = 4;
  m.InterpolatedRows = 30;
  m.InterpolatedColumns = 12;
  m.quickPlot = std::make_unique<QuickPlotData>();
  m.quickPlot->U0 = -1.25;
  m.quickPlot->V1 = 8;
  m.quickPlot->M = 40;
  m.quickPlot->flag = -3;
}

TEST(ModelPersistence, CurrentVersionRoundTripsEverySetting) {
  PlotModel a;
  customise(a);
  const auto bytes = save_model(a);
  EXPECT_EQ(bytes.size(), 117u + 38u + 1u + std::strlen(ColormapTable::kGreyName));
  PlotModel b;
  ASSERT_TRUE(load_model(b, bytes.data(), bytes.size()));
  expect_same_settings(a, b);
  EXPECT_EQ(save_model(b), bytes);
  // A plain new model: 117 bytes and an empty name.
  PlotModel fresh;
  EXPECT_EQ(save_model(fresh).size(), 118u);
}

TEST(ModelPersistence, VersionFollowsTheHostGeneration) {
  struct Case {
    int generation;
    uint32_t version;
  } cases[] = {{30600, 0x80006}, {30899, 0x80006}, {30900, 0x90000}, {31004, 0x90000}, {31005, 0x90001}, {31100, 0x90001}};
  for (const Case& c : cases) EXPECT_EQ(model_version_for_generation(c.generation), c.version) << c.generation;
}

TEST(ModelPersistence, OlderGenerationsLeaveOutTheNameAndTheLayout) {
  PlotModel a;
  customise(a);
  const auto bytes = save_model(a, 0x80006);
  EXPECT_EQ(bytes.size(), 117u + 38u);
  PlotModel b;
  b.BarPlotLayout = 1;
  ASSERT_TRUE(load_model(b, bytes.data(), bytes.size()));
  EXPECT_EQ(b.BarPlotLayout, 1) << "0x80006 carries no layout";
  EXPECT_EQ(b.ColormapName, "");

  // At 0x90000 layout 2 is bit 30 of the second flag word, cleared on loading.
  const auto v9 = save_model(a, 0x90000);
  int32_t high;
  std::memcpy(&high, v9.data() + 4 + 18 + 12 + 4 + 4, 4);
  EXPECT_NE(high & (1 << 30), 0);
  PlotModel c;
  ASSERT_TRUE(load_model(c, v9.data(), v9.size()));
  EXPECT_EQ(c.BarPlotLayout, 2);
  EXPECT_EQ(c.flags, a.flags);
}

TEST(ModelPersistence, AutomaticCountsAreSavedAsFifteen) {
  PlotModel a;
  a.contours = {3, 4, 5};
  const auto bytes = save_model(a);
  PlotModel b;
  b.set_flags(false, 0, 0xFFFFFFFFu);
  ASSERT_TRUE(load_model(b, bytes.data(), bytes.size()));
  EXPECT_EQ(b.contours, (std::array<int16_t, 3>{15, 15, 15}));
}

// Hand-made old streams: the version, item 2 with an old flag word, and what follows.
std::vector<uint8_t> old_stream(uint32_t version, uint32_t flags, bool with_tail) {
  ArchiveWriter w;
  w.i4(static_cast<int32_t>(version));
  w.i2(0), w.i4(0), w.i2(0), w.i4(0), w.i2(0), w.i4(-1);
  w.r4(1), w.r4(1), w.r4(1);
  w.i2(0), w.i2(1);
  w.i4(static_cast<int32_t>(flags));
  w.r4(4);
  for (float v : {1.f, 0.f, 0.f, -1.f, 1.f, 1.f, 0.f, 0.f, 1.f}) w.r4(v);
  if (with_tail) {
    w.i2(1);  // ColormapIndex
    w.i2(4), w.i2(0), w.i2(0), w.i2(20), w.i2(0);
    w.boolean(true), w.boolean(false), w.boolean(true);  // AutoX3D, AutoY3D, AutoZ3D
    w.i2(5), w.i2(6), w.i2(7);
    for (bool b : {true, false, false, false, false, true}) w.boolean(b);  // contour switches
  }
  return w.bytes();
}

TEST(ModelPersistence, OldFlagWordsMoveIntoTheCurrentLayout) {
  EXPECT_EQ(convert_old_flags(0x00000A00u), 0x00000280u);
  // 0x70009: the version and item 2 only; no conversion beyond the flag word.
  auto bytes = old_stream(0x70009, 0x00000A00u, false);
  PlotModel m;
  ASSERT_TRUE(load_model(m, bytes.data(), bytes.size()));
  EXPECT_EQ(m.flags, 0x280u);
  EXPECT_TRUE(m.flag(Flag::HiddenLineRemoval));
  EXPECT_TRUE(m.flag(Flag::SmoothShading));

  // 0x80000: the per-kind switches come from the general ones (DrawLines, DrawPoints).
  bytes = old_stream(0x80000, 0x0000000Cu, true);
  PlotModel k;
  ASSERT_TRUE(load_model(k, bytes.data(), bytes.size()));
  for (Flag f : {Flag::ScatterPoints, Flag::BarPoints, Flag::PatchPoints, Flag::ScatterLines, Flag::BarLines,
                 Flag::PatchLines, Flag::VectorLines, Flag::DrawXContours3D, Flag::FillZContours3D,
                 Flag::AutoContourX3D, Flag::AutoContourZ3D})
    EXPECT_TRUE(k.flag(f)) << static_cast<int>(f);
  for (Flag f : {Flag::BarFilled, Flag::PatchFilled, Flag::BarHalfFilled, Flag::AutoContourY3D, Flag::DrawYContours3D})
    EXPECT_FALSE(k.flag(f)) << static_cast<int>(f);
  EXPECT_EQ(k.contours3D, (std::array<int16_t, 3>{5, 6, 7}));
  EXPECT_EQ(k.ColormapIndex, 1);
}

TEST(ModelPersistence, BarModelsSaveTheirBoxAsTheDataRange) {
  PlotModel a;
  a.view_kind = static_cast<int>(ViewAs::bar);
  a.dataRange = Extent::make({0, 2, 0}, {3, 5, 4});
  const auto bytes = save_model(a);
  PlotModel b;
  ASSERT_TRUE(load_model(b, bytes.data(), bytes.size()));
  EXPECT_EQ(b.dataRange.min.y, 0.0f) << "the box reaches down to zero";
  EXPECT_EQ(b.dataRange.max.y, 5.0f);
  EXPECT_EQ(b.boxValid, 0);
}

TEST(ModelPersistence, ShortStreamsFailKeepingWhatWasRead) {
  PlotModel a;
  customise(a);
  const auto bytes = save_model(a);
  for (size_t cut : {size_t{0}, size_t{3}, size_t{40}, size_t{116}, bytes.size() - 1}) {
    PlotModel b;
    EXPECT_FALSE(load_model(b, bytes.data(), cut)) << cut;
    if (cut >= 40) EXPECT_EQ(b.LineWidth, 2.5f) << cut;
    if (cut < bytes.size() - 1 && cut > 0) EXPECT_FALSE(b.quickPlot) << cut;
  }
}

TEST(ModelPersistence, ColormapNamesPickTheirIndexFromTheTable) {
  ColormapTable table;
  table.add("hot", {1u, 2u});
  table.add("cold", {3u});
  PlotModel a;
  a.ColormapName = "cold";
  a.ColormapIndex = 3;
  const auto bytes = save_model(a);
  PlotModel b;
  ASSERT_TRUE(load_model(b, bytes.data(), bytes.size(), &table));
  EXPECT_EQ(b.ColormapIndex, 3);
  PlotModel c;
  ASSERT_TRUE(load_model(c, bytes.data(), bytes.size()));
  EXPECT_EQ(c.ColormapIndex, 0) << "a name no table knows gives 0";
}

TEST(Archive, StringLengthPrefixesAndTheWideForm) {
  struct Case {
    size_t length;
    std::vector<uint8_t> prefix;
  } cases[] = {{0, {0}}, {254, {254}}, {255, {0xFF, 0xFF, 0x00}}, {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}}};
  for (const Case& c : cases) {
    ArchiveWriter w;
    w.string(std::string(c.length, 'a'));
    ASSERT_EQ(w.bytes().size(), c.prefix.size() + c.length);
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), w.bytes().begin())) << c.length;
    ArchiveReader r(w.bytes().data(), w.bytes().size());
    EXPECT_EQ(r.string().size(), c.length);
  }
  const uint8_t wide[] = {0xFF, 0xFE, 0xFF, 2, 'h', 0, 0x3A, 0x26};
  ArchiveReader r(wide, sizeof wide);
  EXPECT_EQ(r.string(), "h?");
  const uint8_t longer_than_data[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'x'};
  ArchiveReader bad(longer_than_data, sizeof longer_than_data);
  EXPECT_THROW(bad.string(), ArchiveEnd);
}

}  // namespace
}  // namespace plot3d
