// Old 3-D plot formats applied to a recording stand-in of the 3-D plot control: every put, get
// and call it receives (path, dispatch id, type, value) checked per plot kind.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphs/old_3d_plot_conversion.h"
#include "graphs/plot3d_dispatch.h"
#include "graphs/plot_data_records.h"
#include "recording_control.h"
#include "sheet_testing/recording_host.h"
#include "sheetcore/application_host.h"
#include "sheetcore/message_boxes.h"

namespace {

using recording::Log;
using recording::Recorder;

struct Applied {
  std::shared_ptr<Log> log = std::make_shared<Log>();
  Plot3DSize size;
  // The value of the last put of a member at a path; "-" when it was never put.
  std::string put(const std::string& path, DISPID id) const {
    std::string v = "-";
    for (const auto& r : *log)
      if (r.path == path && r.id == id && r.kind == DISPATCH_PROPERTYPUT) v = r.value;
    return v;
  }
  VARTYPE type(const std::string& path, DISPID id) const {
    for (const auto& r : *log)
      if (r.path == path && r.id == id && r.kind == DISPATCH_PROPERTYPUT) return r.type;
    return VT_EMPTY;
  }
};

Applied apply_line(const std::string& line, bool several = false, threeDgraphData* data = nullptr,
              DISPID fail_id = -1) {
  Applied a;
  ts::ComPtr<Recorder> control = ts::make_com<Recorder>(a.log, "", fail_id);
  a.size = apply_old_3d_format(control.Get(), line.c_str(), data, several, GridUnits{4, 5});
  return a;
}

// A current line of a kind with the view angles, flags and title given.
std::string line_of(int kind, int view1, int view2, int drawing, int box, int colour,
                    const char* title = "NO-TITLE", const char* z_axis = "1 1 1 1 14 -1 1") {
  char text[256];
  std::snprintf(text, sizeof text,
                "1 %d 0 %d %d %d 30 20 0 1 1 0 4 -2 2 1 0 0 1 6 -1 1 %s %d 255 16777215 %d "
                "100 5 %s",
                kind, view1, view2, drawing, z_axis, box, colour, title);
  return text;
}

const char* const kModel = "Model(0)";

TEST(Old3DPlotConversion, ViewAngles) {
  struct Case {
    int kind, view1, view2;
    bool several;
    float rotation, tilt, twist;
  };
  const Case cases[] = {
      {4, 10, 35, false, 0, 35, -10},   {4, 10, 200, false, 180, 160, 170},
      {4, 10, -30, false, 180, 30, 170}, {4, 10, -200, false, 0, 160, -10},
      {3, 10, 35, false, 0, 90, 90},    {6, 70, 300, true, 180, 90, 90},
      {4, 10, 35, true, 0, 35, 80},     {7, -300, 40, false, 0, 40, 300},
      {5, -250, -20, false, 180, 20, 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.view1 << " " << c.view2);
    const Plot3DView v = old_3d_plot_view(c.kind, c.view1, c.view2, c.several);
    EXPECT_EQ(v.rotation, c.rotation);
    EXPECT_EQ(v.tilt, c.tilt);
    EXPECT_EQ(v.twist, c.twist);
  }
  const Applied a = apply_line(default_3d_plot_format_of(4));
  EXPECT_EQ(a.put("", _DOpenGL::Rotation), "0");
  EXPECT_EQ(a.put("", _DOpenGL::Tilt), "35");
  EXPECT_EQ(a.put("", _DOpenGL::Twist), "-10");
  EXPECT_EQ(a.type("", _DOpenGL::Tilt), VT_R4);
  ASSERT_GE(a.log->size(), 3u);
  EXPECT_EQ((*a.log)[0].id, _DOpenGL::Rotation);  // rotation first
}

TEST(Old3DPlotConversion, ModelByKind) {
  struct Case {
    std::string line;
    bool several;
    DISPID member;
    std::string value;
  };
  const std::string view_as = std::to_string(100 + _DOpenGL::ViewAsContourPlot);
  const Case cases[] = {
      {line_of(3, 10, 35, 0, 5, 3), false, IglModel::ViewAs, view_as},
      {line_of(3, 10, 35, 0, 5, 3), false, IglModel::FillZContours, "True"},
      {line_of(3, 10, 35, 0, 5, 3), false, IglModel::ColormapIndex, "1"},
      {line_of(3, 10, 35, 0, 5, 3), false, IglModel::DrawZContours, "1"},
      {line_of(3, 10, 35, 0, 5, 3), false, IglModel::NumberOfContoursZ, "14"},
      {line_of(3, 10, 35, 0, 5, 0, "T", "0 0 0 1 9 -1 1"), false, IglModel::DrawZContours, "0"},
      {line_of(3, 10, 35, 0, 5, 0, "T", "0 0 0 1 9 -1 1"), false, IglModel::DrawContourLines, "False"},
      {line_of(3, 10, 35, 0, 5, 0, "T", "0 0 0 1 9 -1 1"), false, IglModel::AutoContourZ, "False"},
      {line_of(3, 10, 35, 0, 5, 0, "T", "0 0 0 1 9 -1 1"), false, IglModel::NumberedContoursZ, "False"},
      {line_of(4, 10, 35, 2, 5, 0), false, IglModel::ViewAs,
       std::to_string(100 + _DOpenGL::ViewAsPatchPlot)},
      {line_of(4, 10, 35, 2, 5, 0), true, IglModel::ViewAs,
       std::to_string(100 + _DOpenGL::ViewAsSurfacePlot)},
      {line_of(4, 10, 35, 2, 5, 0), true, IglModel::DrawHalfFilledPolygons, "1"},
      {line_of(4, 10, 35, 0, 5, 0), false, IglModel::InterpolatedRows, "21"},
      {line_of(5, 10, 35, 0, 5, 0), false, IglModel::ViewAs,
       std::to_string(100 + _DOpenGL::ViewAsDataPoints)},
      {line_of(5, 10, 35, 0, 5, 0), false, IglModel::ScatterPoints, "True"},
      {line_of(5, 10, 35, 0, 5, 0), false, IglModel::PointSymbol,
       std::to_string(100 + _DOpenGL::DotSymbol)},
      {line_of(5, 10, 35, 0, 5, 0), false, IglModel::ScatterLines, "False"},
      {line_of(5, 10, 35, 0, 5, 0), false, IglModel::PointColor, "255"},   // index 4: red
      {line_of(5, 10, 35, 0, 5, 0), false, IglModel::LineWidth, "1"},
      {line_of(5, 10, 35, 0, 5, 0), false, IglModel::PointSize, "3"},
      {line_of(6, 10, 35, 0, 5, 0), false, IglModel::ViewAs,
       std::to_string(100 + _DOpenGL::ViewAsVectorFieldPlot)},
      {line_of(7, 30, 35, 0, 6, 0), false, IglModel::BarPlotLayout,
       std::to_string(100 + _DOpenGL::LayoutMatrix)},
      {line_of(7, 30, 35, 0, 6, 0), false, IglModel::SpectrumY, "True"},
      {line_of(7, 30, 35, 0, 6, 0), false, IglModel::SpectrumX, "False"},
      {line_of(7, 30, 35, 0, 6, 0), false, IglModel::HiddenLineRemoval, "1"},
      {line_of(7, 30, 35, 0, 6, 0), false, IglModel::BarFilled, "True"},
      // Colours on all kinds: a filled surface of one expression takes the colour map.
      {line_of(4, 10, 35, 1, 5, 1), false, IglModel::PolygonColormap, "1"},
      {line_of(4, 10, 35, 1, 5, 1), false, IglModel::PatchLines, "False"},
      {line_of(4, 10, 35, 1, 5, 3), false, IglModel::ColormapIndex, "1"},
      {line_of(4, 10, 35, 1, 5, 0), false, IglModel::HiddenLineRemoval, "1"},
      {line_of(4, 10, 35, 0, 5, 0), false, IglModel::HiddenLineRemoval, "-"},
      {line_of(4, 10, 35, 0, 5, 3), true, IglModel::PolygonColormap, "-"},
      {line_of(4, 10, 35, 0, 5, 3), true, IglModel::DrawFilledPolygons, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line << " several " << c.several << " member 0x"
                                    << std::hex << c.member);
    const Applied a = apply_line(c.line, c.several);
    EXPECT_EQ(a.put(kModel, c.member), c.value);
  }
  // Several filled and lit expressions: the control's lighting and its three lights.
  const Applied lit = apply_line(line_of(4, 10, 35, 2, 5, 3), true);
  EXPECT_EQ(lit.put("", _DOpenGL::Lighting), "True");
  EXPECT_EQ(lit.put("Light(0)", IglLight::Enabled), "0");
  EXPECT_EQ(lit.put("Light(1)", IglLight::Diffuse), "16777215");
  EXPECT_EQ(lit.put("Light(2)", IglLight::Enabled), "0");
  EXPECT_EQ(lit.type("Light(1)", IglLight::Diffuse), VT_I4);
}

TEST(Old3DPlotConversion, DataRecordsDriveTheModel) {
  threeDgraphData data;
  auto* trace = static_cast<xyzTraceData*>(data.find_or_add(XYZ_TRACE_DATA));
  trace->connect = 3;
  trace->symbol = 2;
  trace->line_colour = 1;
  trace->line_width = 4;
  auto* bars = static_cast<barData*>(data.find_or_add(BAR_DATA));
  bars->layout = 3;
  bars->colour_by = 0;
  auto* grid = static_cast<gridderData*>(data.find_or_add(GRIDDER_DATA));
  grid->rows = 11;
  grid->columns = 13;

  const Applied points = apply_line(line_of(5, 10, 35, 0, 5, 0), false, &data);
  EXPECT_EQ(points.put(kModel, IglModel::DataPointsConnectivity),
            std::to_string(100 + _DOpenGL::ConnectByZ));
  EXPECT_EQ(points.put(kModel, IglModel::DrawLines), "1");
  EXPECT_EQ(points.put(kModel, IglModel::PointSymbol),
            std::to_string(100 + _DOpenGL::PlusSymbol));
  EXPECT_EQ(points.put(kModel, IglModel::LineColor), std::to_string(0xFF0000));  // blue
  EXPECT_EQ(points.put(kModel, IglModel::LineWidth), "4");

  const Applied bar_plot = apply_line(line_of(7, 30, 35, 0, 6, 0), false, &data);
  EXPECT_EQ(bar_plot.put(kModel, IglModel::BarPlotLayout),
            std::to_string(100 + _DOpenGL::LayoutSideBySide));
  EXPECT_EQ(bar_plot.put(kModel, IglModel::BarFilled), "False");
  EXPECT_EQ(bar_plot.put(kModel, IglModel::InterpolatedRows), "11");
  EXPECT_EQ(bar_plot.put(kModel, IglModel::InterpolatedColumns), "13");
}

TEST(Old3DPlotConversion, BoxPlanesAndAxisPlacement) {
  // Box flags 0x1D: axes style 1, border, box shown, planes filled.
  const Applied a = apply_line(line_of(4, 10, 35, 0, 0x1D, 0), true);
  EXPECT_EQ(a.put("", _DOpenGL::ShowBorder), "True");
  EXPECT_EQ(a.put("ModelBox", IglModelBox::AxesStyle), "1");
  EXPECT_EQ(a.put("ModelBox", IglModelBox::ShowBox), "True");
  EXPECT_EQ(a.put("ModelBox", IglModelBox::BoxColor), "255");
  EXPECT_EQ(a.put("ModelBox.4", IglBackPlane::Fill), "True");
  EXPECT_EQ(a.put("ModelBox.4", IglBackPlane::FillColor), "16777215");
  // x has no grid lines, y and z have: XY shows vertical lines only, YZ both.
  EXPECT_EQ(a.put("ModelBox.4", IglBackPlane::ShowHorizontalGridLines), "-");
  EXPECT_EQ(a.put("ModelBox.4", IglBackPlane::ShowVerticalGridLines), "True");
  EXPECT_EQ(a.put("ModelBox.6", IglBackPlane::ShowHorizontalGridLines), "True");
  EXPECT_EQ(a.put("ModelBox.6", IglBackPlane::ShowVerticalGridLines), "True");
  // Two expressions: the line's x axis (limits -2..2, not autoscaled) on the control's x axis.
  EXPECT_EQ(a.put("ModelBox.1", IglAxis::MinVal), "-2");
  EXPECT_EQ(a.put("ModelBox.1", IglAxis::AutoScaleAxis), "False");
  EXPECT_EQ(a.put("ModelBox.2", IglAxis::MinVal), "-");
  EXPECT_EQ(a.put("ModelBox.2", IglAxis::Numbered), "False");
  EXPECT_EQ(a.put("ModelBox.1", IglAxis::NumGrids), "4");
  EXPECT_EQ(a.type("ModelBox.1", IglAxis::MinVal), VT_R8);
  // One expression: on its y axis.
  const Applied one = apply_line(line_of(4, 10, 35, 0, 0x1D, 0), false);
  EXPECT_EQ(one.put("ModelBox.2", IglAxis::MinVal), "-2");
  EXPECT_EQ(one.put("ModelBox.1", IglAxis::MinVal), "-");
  // Placement by kind and number of expressions: where the line's x axis (limits -2..2) lands.
  struct Placement {
    int kind;
    bool several;
    const char* x_path;
  };
  const Placement placements[] = {{3, false, "ModelBox.1"}, {6, false, "ModelBox.1"},
                                  {4, true, "ModelBox.1"},  {4, false, "ModelBox.2"},
                                  {5, true, "ModelBox.2"},  {7, false, "ModelBox.2"}};
  for (const auto& p : placements) {
    SCOPED_TRACE(testing::Message() << p.kind << " several " << p.several);
    const Applied placed = apply_line(line_of(p.kind, 10, 35, 0, 5, 0), p.several);
    EXPECT_EQ(placed.put(p.x_path, IglAxis::MinVal), "-2");
    EXPECT_EQ(placed.put("ModelBox.3", IglAxis::NumGrids), "14");  // z stays z
  }
  // Axes style by box bits and kind.
  EXPECT_EQ(apply_line(line_of(4, 10, 35, 0, 2, 0)).put("ModelBox", IglModelBox::AxesStyle), "0");
  EXPECT_EQ(apply_line(line_of(4, 10, 35, 0, 0, 0)).put("ModelBox", IglModelBox::AxesStyle), "2");
  EXPECT_EQ(apply_line(line_of(3, 10, 35, 0, 0, 0)).put("ModelBox", IglModelBox::AxesStyle), "1");
}

TEST(Old3DPlotConversion, TitleAndSize) {
  const Applied a = apply_line(line_of(4, 10, 35, 0, 5, 0, "Pressure^curve"));
  EXPECT_EQ(a.put("", _DOpenGL::GraphTitle), "Pressure curve");
  EXPECT_EQ(a.type("", _DOpenGL::GraphTitle), VT_BSTR);
  EXPECT_EQ(a.put("", _DOpenGL::GraphTitlePosition), std::to_string(100 + _DOpenGL::TitlePosBelow));
  EXPECT_EQ(a.size.width, 120);  // 30 columns of 4
  EXPECT_EQ(a.size.height, 100);
  const Applied none = apply_line(line_of(4, 10, 35, 0, 5, 0));
  EXPECT_EQ(none.put("", _DOpenGL::GraphTitle), "-");
  const Applied long_title = apply_line(line_of(4, 10, 35, 0, 5, 0, std::string(60, 'L').c_str()));
  EXPECT_EQ(long_title.put("", _DOpenGL::GraphTitle), std::string(40, 'L'));
  // Not a current line: nothing applied.
  const Applied old = apply_line("1 1 1 4 0 20 30 1 1 4 0 0 1 1 1 5 -2 2 -1 1 3 T");
  EXPECT_TRUE(old.log->empty());
  EXPECT_EQ(old.size.width, 0);
}

TEST(Old3DPlotConversion, AFailedCallIsShownAndEndsTheApplying) {
  sheet_testing::OkRecordingHost sink;
  ApplicationHost* previous = attach_application_host(&sink);
  const Applied a = apply_line(line_of(4, 10, 35, 0, 5, 0, "T"), false, nullptr, _DOpenGL::ModelBox);
  attach_application_host(previous);
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_EQ(sink.texts[0], "the control refused");
  EXPECT_EQ(a.put("", _DOpenGL::ShowBorder), "True");  // done before the failure
  EXPECT_EQ(a.put("", _DOpenGL::GraphTitle), "-");     // skipped after it
  EXPECT_EQ(a.size.width, 120);
}

}  // namespace
