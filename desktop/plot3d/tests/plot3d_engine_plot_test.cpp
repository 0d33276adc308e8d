// A worksheet 3-D plot calculated by the engine: a column of nested x, y and z matrices becomes
// a mesh whose points, read back from the plot's VRML export, are the matrices' elements; a
// value the plot cannot draw is reported at the plot's region.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "lwfc/control_interfaces.h"
#include "platform/registry.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "plot3d_export_reading.h"
#include "testsupport/scoped_home.h"
#include "tree_text.h"

namespace {

constexpr const char* kEnginePlotProgId = "Orvantis.Plot3D.1";
using plot3d_testing::Point;

using plot3d_testing::show_export_command;

// The points of every Coordinate3 block of a VRML 1.0 file, sorted.
std::vector<Point> vrml_points(const std::filesystem::path& file) {
  std::vector<Point> points = plot3d_testing::vrml_points(file);
  std::sort(points.begin(), points.end());
  return points;
}

class EnginePlot : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(show_export_command());
    previous_ = attach_application_host(&host_);
    doc = std::make_unique<docDocument>(true, &framework);
    ASSERT_NE(doc->engine(), nullptr);
    folder = std::filesystem::temp_directory_path() / ("plot3d_engine_plot_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    doc.reset();
    attach_application_host(previous_);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  void math(int y, const char* text) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(0, y, 100, y + 10, 0, y));
    doc->insert_region(eq, 1, true, false);
  }
  // A 3-D plot region of `input`, as the Insert menu makes it.
  eqRegion* plot_of(int y, const std::string& input) {
    plot = CLWItem::host_control(kEnginePlotProgId);
    if (plot == nullptr) return nullptr;
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(("(LOOMWORK _ (BIND GUIPLACE " + input + "))").c_str()));
    tree* gui = tree_text::find_text(eq->expression(), "GUIPLACE");
    gui->ConvertToGUINode();
    auto* item = new CLWEqItem(eq, gui, &framework, 1);
    item->create_component(kEnginePlotProgId, plot);
    item->add_ref();
    SetEqItem(gui, item);
    eq->setBox(shpBox(0, y, 240, y + 240, 0, y + 120));
    doc->insert_region(eq, 1, true, false);
    return eq;
  }
  static std::string error_text(eqRegion* eq) {
    const void* owner = nullptr;
    const char* text = nullptr;
    int x = 0, y = 0;
    return eq->erron() && eq->getErrorInfo(owner, text, x, y) && text != nullptr ? text : "";
  }
  // The plot's scene written by its Export command as VRML; its points.
  std::vector<Point> exported_points() {
    const auto file = folder / "scene.wrl";
    ts::ComPtr<ILWProperties> props;
    EXPECT_EQ(plot->control()->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(props.ReleaseAndGetAddressOf())), S_OK);
    EXPECT_EQ(props->SetProperty("ExportPath", file.string().c_str()), S_OK);
    EXPECT_EQ(props->SetProperty("ExportFormat", "1"), S_OK);
    ts::ComPtr<ILWContextMenu> menu;
    EXPECT_EQ(plot->control()->QueryInterface(ILWContextMenu::iid, reinterpret_cast<void**>(menu.ReleaseAndGetAddressOf())), S_OK);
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
    return vrml_points(file);
  }

  ts::testing::ScopedHome home{TS_BUILD_HOME};
  HeadlessApplicationHost host_;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;
  std::filesystem::path folder;
  CLWItem* plot = nullptr;

 private:
  ApplicationHost* previous_ = nullptr;
};

TEST_F(EnginePlot, NestedXYZMatricesMakeAMeshOfTheirElements) {
  math(0, "(DEFINE X (MATRIX 2 3 1 2 3 4 5 6))");
  math(20, "(DEFINE Y (MATRIX 2 3 10 20 30 40 50 60))");
  math(40, "(DEFINE Z (MATRIX 2 3 0.5 1.5 2.5 3.5 4.5 5.5))");
  math(60, "(DEFINE M (MATRIX 3 1 X Y Z))");
  eqRegion* region = plot_of(80, "M");
  ASSERT_NE(region, nullptr) << "the 3-D plot module is not registered";
  doc->Recalculate();
  EXPECT_EQ(error_text(region), "");
  // The mesh keeps each point as (y, z, x).
  std::vector<Point> expected;
  for (int k = 0; k < 6; ++k) expected.push_back({10.0 * (k + 1), k + 0.5, k + 1.0});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(exported_points(), expected);
}

TEST_F(EnginePlot, AMatrixOfHeightsIsStillAGrid) {
  math(0, "(DEFINE H (MATRIX 2 2 1 2 3 4))");
  eqRegion* region = plot_of(40, "H");
  ASSERT_NE(region, nullptr) << "the 3-D plot module is not registered";
  doc->Recalculate();
  EXPECT_EQ(error_text(region), "");
  const std::vector<Point> points = exported_points();
  ASSERT_EQ(points.size(), 4u);
  std::vector<double> heights;
  for (const Point& p : points) heights.push_back(p[1]);
  std::sort(heights.begin(), heights.end());
  EXPECT_EQ(heights, (std::vector<double>{1, 2, 3, 4}));
}

struct BadPlotValue {
  const char* input;
  const char* error;
};

class EnginePlotErrors : public EnginePlot, public ::testing::WithParamInterface<BadPlotValue> {};

TEST_P(EnginePlotErrors, AreReportedAtThePlot) {
  math(0, "(DEFINE X (MATRIX 2 2 1 2 3 4))");
  math(20, "(DEFINE W (MATRIX 3 1 1 2 3))");
  math(40, (std::string("(DEFINE V ") + GetParam().input + ")").c_str());
  eqRegion* region = plot_of(60, "V");
  ASSERT_NE(region, nullptr) << "the 3-D plot module is not registered";
  doc->Recalculate();
  EXPECT_EQ(error_text(region), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Values, EnginePlotErrors,
                         ::testing::Values(BadPlotValue{"(MATRIX 3 1 X X W)", "array size mismatch"},
                                           BadPlotValue{"(MATRIX 2 1 X X)", "non-scalar value"},
                                           BadPlotValue{"5", "must be array"}));

}  // namespace
