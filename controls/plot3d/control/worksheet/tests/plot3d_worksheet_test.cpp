// Worksheet 3-D plots calculated by the real engine: a function in the plot's placeholder is
// sampled by the graphics pack over the quick-plot ranges (points read back from the plot's
// VRML export), a column of three functions is a parametric surface, and a graphics list is
// drawn (its colours found in the plot's bitmap export).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "display/font_styles.h"
#include "lwfc/control_interfaces.h"
#include "plot3d/ambient_fonts.h"
#include "platform/registry.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/math_styles_model.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_ambients.h"
#include "plot3d_export_reading.h"
#include "testsupport/scoped_home.h"

namespace {

constexpr const char* kPlotProgId = "Orvantis.Plot3D.1";
using plot3d_testing::Point;
using plot3d_testing::show_export_command;
using plot3d_testing::vrml_points;

// Pixels of a 24-bit Windows bitmap whose colour is mostly green.
int green_pixels(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 54) return -1;
  auto u32 = [&bytes](size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24;
  };
  const uint32_t offset = u32(10), width = u32(18), height = u32(22);
  if (bytes[28] != 24) return -2;
  const size_t stride = (width * 3 + 3) / 4 * 4;
  if (bytes.size() < offset + stride * height) return -3;
  int count = 0;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = bytes.data() + offset + y * stride + x * 3;  // blue, green, red
      if (p[1] > 160 && p[0] < 90 && p[2] < 90) ++count;
    }
  return count;
}

template <class I>
ts::ComPtr<I> face_of(CLWItem* item) {
  ts::ComPtr<I> out;
  if (item != nullptr && item->control() != nullptr)
    item->control()->QueryInterface(I::iid, reinterpret_cast<void**>(out.ReleaseAndGetAddressOf()));
  return out;
}

class WorksheetPlot : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(show_export_command());
    previous_ = attach_application_host(&host_);
    doc = std::make_unique<docDocument>(true, &framework);
    ASSERT_NE(doc->engine(), nullptr);
    folder = std::filesystem::temp_directory_path() / ("plot3d_worksheet_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    doc.reset();
    attach_application_host(previous_);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  void math(int y, const std::string& text) { sheet_testing::add_equation(*doc, y, text, 0, false); }
  // A 3-D plot of `input`, calculated with the worksheet; the error it shows.
  std::string plot_of(int y, const std::string& input) {
    plot = CLWItem::host_control(kPlotProgId);
    if (plot == nullptr) return "the 3-D plot module is not registered";
    region = sheet_testing::add_component(*doc, framework, y, "_", input, plot, 240);
    doc->Recalculate();
    return sheet_testing::error_text(region);
  }
  // The plot's Export command writing `name` in the export format `format`.
  std::filesystem::path exported(const char* name, int format) {
    const auto file = folder / name;
    auto props = face_of<ILWProperties>(plot);
    EXPECT_TRUE(props);
    if (!props) return file;
    EXPECT_EQ(props->SetProperty("ExportPath", file.string().c_str()), S_OK);
    EXPECT_EQ(props->SetProperty("ExportFormat", std::to_string(format).c_str()), S_OK);
    EXPECT_EQ(props->SetProperty("ExportResolution", "96"), S_OK);
    auto menu = face_of<ILWContextMenu>(plot);
    LWMenu items;
    constexpr uint32_t kFirst = 1000;
    menu->QueryContextMenu(&items, 0, kFirst, kFirst + 500, 0);
    for (const LWMenuItem& item : items)
      if (item.kind == LWMenuItem::command && item.text == "&Export ...") {
        LWCommandInfo info;
        info.command = item.id - kFirst;
        EXPECT_EQ(menu->InvokeCommand(&info), S_OK);
      }
    EXPECT_TRUE(std::filesystem::exists(file)) << "the export command ran";
    return file;
  }
  std::vector<Point> exported_points() { return vrml_points(exported("scene.wrl", 1)); }

  ts::testing::ScopedHome home{TS_BUILD_HOME};
  HeadlessApplicationHost host_;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;
  std::filesystem::path folder;
  CLWItem* plot = nullptr;
  eqRegion* region = nullptr;

 private:
  ApplicationHost* previous_ = nullptr;
};

// The sorted distinct values of one coordinate.
std::vector<double> distinct(const std::vector<Point>& points, int axis) {
  std::vector<double> v;
  for (const Point& p : points) v.push_back(std::round(p[static_cast<size_t>(axis)] * 1e6) / 1e6);
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

TEST_F(WorksheetPlot, AFunctionOfTwoVariablesIsSampledOnTheDefaultGrid) {
  math(0, "(DEFINE (PAIR f (PARENS - (SEQUENCE x y))) (PLUS (TIMES x y) 1))");
  ASSERT_EQ(plot_of(40, "f"), "");
  const std::vector<Point> points = exported_points();
  ASSERT_EQ(points.size(), 21u * 21u);
  for (const Point& p : points) EXPECT_NEAR(p[1], p[2] * p[0] + 1, 1e-4) << p[2] << ", " << p[0];
  // x and y each run from -5 to 5 in 21 steps of 0.5.
  for (int axis : {0, 2}) {
    const std::vector<double> v = distinct(points, axis);
    ASSERT_EQ(v.size(), 21u) << axis;
    EXPECT_DOUBLE_EQ(v.front(), -5);
    EXPECT_DOUBLE_EQ(v.back(), 5);
    EXPECT_DOUBLE_EQ(v[1] - v[0], 0.5);
  }
}

TEST_F(WorksheetPlot, AFunctionOfOneVariableIsACurveOverTheFirstRange) {
  math(0, "(DEFINE (PAIR g (PARENS - t)) (POWER t 2))");
  ASSERT_EQ(plot_of(40, "g"), "");
  const std::vector<Point> points = exported_points();
  ASSERT_EQ(points.size(), 21u);
  // (t, t, g(t)).
  for (const Point& p : points) {
    EXPECT_DOUBLE_EQ(p[0], p[2]);
    EXPECT_NEAR(p[1], p[2] * p[2], 1e-4);
  }
  EXPECT_EQ(distinct(points, 2).front(), -5);
  EXPECT_EQ(distinct(points, 2).back(), 5);
}

TEST_F(WorksheetPlot, ABuiltInFunctionIsSampledAsWell) {
  ASSERT_EQ(plot_of(0, "sin"), "");
  const std::vector<Point> points = exported_points();
  ASSERT_EQ(points.size(), 21u);
  for (const Point& p : points) EXPECT_NEAR(p[1], std::sin(p[2]), 1e-4);
}

TEST_F(WorksheetPlot, AColumnOfThreeFunctionsIsAParametricSurface) {
  math(0, "(DEFINE (PAIR X (PARENS - (SEQUENCE u v))) (TIMES 2 u))");
  math(20, "(DEFINE (PAIR Y (PARENS - (SEQUENCE u v))) (PLUS v 100))");
  math(40, "(DEFINE (PAIR Z (PARENS - (SEQUENCE u v))) (TIMES u v))");
  math(60, "(DEFINE S (MATRIX 3 1 X Y Z))");
  ASSERT_EQ(plot_of(80, "S"), "");
  const std::vector<Point> points = exported_points();
  ASSERT_EQ(points.size(), 21u * 21u);
  for (const Point& p : points) {
    const double u = p[2] / 2, v = p[0] - 100;
    EXPECT_NEAR(p[1], u * v, 1e-3);
  }
  EXPECT_EQ(distinct(points, 2).front(), -10);
  EXPECT_EQ(distinct(points, 0).back(), 105);
}

struct BadFunctionPlot {
  const char* what;
  std::vector<std::string> definitions;
  const char* input;
  const char* error;
};

class WorksheetPlotErrors : public WorksheetPlot, public ::testing::WithParamInterface<BadFunctionPlot> {};

TEST_P(WorksheetPlotErrors, AreShownAtThePlot) {
  int y = 0;
  for (const std::string& d : GetParam().definitions) math(y += 20, d);
  EXPECT_EQ(plot_of(y + 40, GetParam().input), GetParam().error) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Functions, WorksheetPlotErrors,
    ::testing::Values(
        BadFunctionPlot{"three variables",
                        {"(DEFINE (PAIR k (PARENS - (SEQUENCE (SEQUENCE u v) w))) (PLUS u (PLUS v w)))"},
                        "k",
                        "must be a function of 1 or 2 variables"},
        BadFunctionPlot{"two functions in a column",
                        {"(DEFINE (PAIR X (PARENS - (SEQUENCE u v))) u)", "(DEFINE S (MATRIX 2 1 X X))"},
                        "S",
                        "must be 3 functions of 2 variables"},
        BadFunctionPlot{"two failing inputs: the first is shown",
                        {"(DEFINE (PAIR k (PARENS - (SEQUENCE (SEQUENCE u v) w))) (PLUS u (PLUS v w)))",
                         "(DEFINE (PAIR X (PARENS - (SEQUENCE u v))) u)", "(DEFINE S (MATRIX 2 1 X X))"},
                        "(SEQUENCE k S)",
                        "must be a function of 1 or 2 variables"},
        BadFunctionPlot{"a function failing at a sample",
                        {"(DEFINE (PAIR r (PARENS - (SEQUENCE x y))) (DIVIDE 1 (MINUS x x)))"},
                        "r",
                        "singularity"}));

TEST_F(WorksheetPlot, AGraphicsListIsDrawnWithItsColours) {
  // Faces coloured by their sides: the cube's squares are green, drawn as lines by default.
  ASSERT_EQ(plot_of(0, "(PAIR Polyhedron (PARENS - (SEQUENCE \"cube\" 1)))"), "");
  EXPECT_GT(green_pixels(exported("coloured.bmp", 4)), 50);

  // Without colours nothing is green.
  ASSERT_EQ(plot_of(300, "(PAIR Polyhedron (PARENS - \"cube\"))"), "");
  EXPECT_EQ(green_pixels(exported("plain.bmp", 4)), 0);
}

// The worksheet gives its plot the variables style's font as the ambient font and the constants
// style's, two points smaller above 8 points, as the constants font, and the styles' colours.
TEST_F(WorksheetPlot, ItsAmbientsAreTheWorksheetsMathFontsAndColours) {
  doc->font_styles().set_font_info(FONT_VARIABLES, "Liberation Serif", 14, 0, 0, 0, 0);
  doc->set_equation_color(tsryRGBcolor(0x20, 0x40, 0x80));
  struct Case {
    int constants_points;
    int64_t given;
  } cases[] = {{12, 10}, {9, 7}, {8, 8}, {6, 6}};
  int y = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.constants_points);
    doc->font_styles().set_font_info(FONT_CONSTANTS, "Liberation Sans", k.constants_points, 0, 0, 0, 10);
    plot = CLWItem::host_control(kPlotProgId);
    ASSERT_NE(plot, nullptr);
    region = sheet_testing::add_component(*doc, framework, y += 300, "_", "1", plot, 240);
    ILWContainer* site = nullptr;
    ASSERT_EQ(face_of<ILWObject>(plot)->GetContainerSite(&site), S_OK);
    ts::ComPtr<plot3d::IAmbientProperties> ambients;
    site->QueryInterface(plot3d::IAmbientProperties::iid, reinterpret_cast<void**>(ambients.ReleaseAndGetAddressOf()));
    site->Release();
    ASSERT_TRUE(ambients);
    std::string face;
    int64_t size = 0;
    ts::Variant v;
    ASSERT_EQ(ambients->GetAmbientProperty(plot3d::kAmbientFont, v.out()), S_OK);
    ASSERT_EQ(v.vt, VT_DISPATCH);
    ASSERT_TRUE(plot3d::font_object_name(v.pdispVal, face) && plot3d::font_object_size(v.pdispVal, size));
    EXPECT_EQ(face, "Liberation Serif");
    EXPECT_EQ(size, 140000);
    ASSERT_EQ(ambients->GetAmbientProperty(plot3d::kAmbientConstantsFont, v.out()), S_OK);
    ASSERT_TRUE(plot3d::font_object_name(v.pdispVal, face) && plot3d::font_object_size(v.pdispVal, size));
    EXPECT_EQ(face, "Liberation Sans");
    EXPECT_EQ(size, k.given * 10000);
    // Colours: the constants style's own (10, red), the equations' colour for the others.
    ASSERT_EQ(ambients->GetAmbientProperty(plot3d::kAmbientConstantsFontColor, v.out()), S_OK);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(static_cast<uint32_t>(v.lVal), 0x020000FFu);
    ASSERT_EQ(ambients->GetAmbientProperty(plot3d::kAmbientVariablesFontColor, v.out()), S_OK);
    EXPECT_EQ(static_cast<uint32_t>(v.lVal), 0x02804020u);
    ASSERT_EQ(ambients->GetAmbientProperty(plot3d::kAmbientForeColor, v.out()), S_OK);
    EXPECT_EQ(static_cast<uint32_t>(v.lVal), 0x02804020u);
    EXPECT_EQ(ambients->GetAmbientProperty(plot3d::kAmbientBackColor, v.out()), DISP_E_MEMBERNOTFOUND);
  }
}

// The math styles dialog's OK tells the worksheet's hosted controls that its ambient fonts
// changed.
TEST_F(WorksheetPlot, NewMathStylesAreToldToThePlot) {
  plot = CLWItem::host_control(kPlotProgId);
  ASSERT_NE(plot, nullptr);
  region = sheet_testing::add_component(*doc, framework, 0, "_", "1", plot, 240);
  plot->ambient_changes.clear();
  MathStylesModel styles(*doc);
  styles.select(MathStylesModel::position_of(FONT_VARIABLES));
  MathStyleFont font = styles.font();
  font.points = 20;
  styles.set_font(font);
  EXPECT_EQ(styles.ok(), "");
  EXPECT_EQ(doc->font_styles()[FONT_VARIABLES].points, 20);
  EXPECT_EQ(plot->ambient_changes, std::vector<int32_t>{hosted_ambients::kFontsChanged});
}

// A plot in a protected region of a worksheet protected above level 1 takes no mouse once told
// that its enabled ambient changed, and takes it again when the protection is lifted.
TEST_F(WorksheetPlot, ProtectionDisablesThePlotsMouse) {
  plot = CLWItem::host_control(kPlotProgId);
  ASSERT_NE(plot, nullptr);
  region = sheet_testing::add_component(*doc, framework, 0, "_", "1", plot, 240);
  auto view = face_of<ILWViewControl>(plot);
  ASSERT_TRUE(view);
  ASSERT_EQ(view->DoVerb(LWVERB_INPLACEACTIVATE), S_OK);
  constexpr uint32_t kWheel = 0x20A;
  const uintptr_t notch = uintptr_t{120} << 16;
  EXPECT_EQ(view->OnWindowMessage(kWheel, notch, 10, 10), S_OK);
  struct Case {
    int level;
    bool region_protected;
    bool enabled;
  } cases[] = {{0, true, true}, {1, true, true}, {2, false, true}, {2, true, false}, {3, true, false}, {0, false, true}};
  for (const Case& k : cases) {
    doc->put_protected(k.level);
    region->set_protected(k.region_protected);
    hosted_ambients::notify_ambient_change(*doc, hosted_ambients::kEnabledChanged);
    EXPECT_EQ(view->OnWindowMessage(kWheel, notch, 10, 10) == S_OK, k.enabled) << k.level << " " << k.region_protected;
  }
}

}  // namespace
