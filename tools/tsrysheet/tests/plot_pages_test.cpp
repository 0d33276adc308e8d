// A graph calculated by the engine on the worksheet's pages: the traces of the answer, and ink
// where its points lie (and none in the empty part of its plot area) on the PNG page and on the
// PDF page rendered back by poppler's pdftoppm.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "graphs/d2_graph_format.h"
#include "graphs/plot_nodes.h"
#include "script.h"
#include "sheet_fixture.h"
#include "sheetcore/page_model.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/view_printing.h"
#include "sheetgraph/graph2d.h"
#include "sheetgraph/plot_value.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "testsupport/skip.h"
#include "tsrysheet/page_pictures.h"
#include "tsrysheet/script_sheet.h"

namespace tsrysheet::testing {
namespace {

namespace fs = std::filesystem;

tree* plot_tree_node(uint32_t word, tree* left, tree* right) {
  tree* n = buynode(word);
  if (left != nullptr) n->hangLeft(left);
  if (right != nullptr) n->hangRight(right);
  return n;
}

// One side of a plot with empty limits and markers around its expression.
tree* plot_side(tree* expression) {
  tree* limits = plot_tree_node(nw::BIND, plot_tree_node(nw::BIND, buynullo(), buynullo()), plot_tree_node(nw::BIND, buynullo(), buynullo()));
  return plot_tree_node(nw::BIND, limits, expression);
}

// Pixels not white (or, with `colour`, of a colour: no frame, grid or number) in each box
// x0 y0 x1 y1 of a PNG: width, height, then one count a box.
std::vector<int> plot_page_ink(const std::string& png, const std::vector<int>& boxes, bool colour = false) {
  std::vector<std::string> args{std::string(TS_TEST_DATA_DIR) + "/png_ink.py"};
  if (colour) args.emplace_back("--colour");
  args.push_back(png);
  for (int v : boxes) args.push_back(std::to_string(v));
  const ProgramRun r = run_program("/usr/bin/python3", args);
  EXPECT_EQ(r.status, 0) << r.err;
  std::istringstream in(r.out);
  std::vector<int> out;
  for (int v = 0; in >> v;) out.push_back(v);
  return out;
}

class PlotPages : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    if (access("/usr/bin/python3", X_OK) != 0) TS_SKIP_WITHOUT("/usr/bin/python3");
    folder = fs::path(::testing::TempDir()) / ("tsrysheet_plot_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    build_sheet(*doc, tsrycalc::read_script(doc->allocator(),
                                            "(-DEFINE x (-range 0 10))\n(-DEFINE f (-lambda (x) (-POWER x 2)))\n"));
    // f(x) against x, below the definitions.
    graph = RegionObj<eqRegion>::create();
    tree* call = plot_tree_node(nw::PAIR, buyname("f"), plot_tree_node(0x708E, nullptr, buyname("x")));
    graph->set_expression(plot_tree_node(nw::PLOT, plot_side(call), plot_side(buyname("x"))));
    graph->setBox(shpBox(0, 200, 100, 210, 0, 200));
    doc->insert_region(graph, 1, true, false);
    doc->Recalculate();
    separate_laid_out(*doc);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    SheetTest::TearDown();
  }
  // 7 x 7 boxes in page pixels around the graph's pixels of data points (the page's part of the
  // worksheet starts at the margins).
  std::vector<int> boxes_at(const std::vector<std::pair<double, double>>& points) {
    tree* plot = graph->topNode();
    d2_graph_format* format = plot_node_format(plot);
    EXPECT_NE(format, nullptr);
    if (format == nullptr) return {};
    grfGraph2D& g = grfGraph2D::of(*format);
    const shpBox b = graph->getBox();
    const tsPageModel& model = *doc->page_model();
    const int dx = model.left_margin_logical() + b.left() + plot->box.left();
    const int dy = model.top_margin_logical() + b.top() + plot->box.top();
    std::vector<int> boxes;
    for (const auto& [x, y] : points) {
      shpPoint p;
      EXPECT_TRUE(g.data_to_pixel(x, y, p)) << x << ", " << y;
      for (int v : {p.x + dx - 3, p.y + dy - 3, p.x + dx + 4, p.y + dy + 4}) boxes.push_back(v);
    }
    return boxes;
  }
  // The boxes of the curve's points and one at (9, 10), far below the curve, as the screen's
  // layout places them.
  std::vector<int> curve_boxes() {
    std::vector<int> asked = boxes_at(kOnCurve);
    const std::vector<int> off = boxes_at({{9, 10}});
    asked.insert(asked.end(), off.begin(), off.end());
    return asked;
  }
  // Ink on the curve's points and none far from it.
  void expect_curve_drawn(const std::string& png, const std::vector<int>& asked) {
    const std::vector<std::pair<double, double>>& on_curve = kOnCurve;
    const std::vector<int> found = plot_page_ink(png, asked);
    ASSERT_EQ(found.size(), 2 + asked.size() / 4);
    EXPECT_EQ(found[0], 816);  // Letter at 96 dpi
    EXPECT_EQ(found[1], 1056);
    for (size_t i = 0; i < on_curve.size(); ++i)
      EXPECT_GT(found[2 + i], 0) << "point " << on_curve[i].first << ", " << on_curve[i].second;
    EXPECT_EQ(found.back(), 0) << "ink far from the curve";
  }

  const std::vector<std::pair<double, double>> kOnCurve = {{1, 1}, {3, 9}, {5, 25}, {7, 49}, {9, 81}};
  eqRegion* graph = nullptr;
  fs::path folder;
};

TEST_F(PlotPages, TheTraceHoldsTheFunctionsValues) {
  ASSERT_FALSE(graph->erron());
  const PlotData data = plot_data_from_value(graph->GetUnitedAnswer());
  ASSERT_EQ(data.traces.size(), 1u);
  ASSERT_EQ(data.traces[0].size(), 22u);
  for (int i = 0; i <= 10; ++i) {
    EXPECT_DOUBLE_EQ(data.traces[0][2 * i], i);
    EXPECT_DOUBLE_EQ(data.traces[0][2 * i + 1], i * i);
  }
}

TEST_F(PlotPages, TheGraphIsDrawnOnItsPngPage) {
  std::string problem;
  ASSERT_EQ(write_page_pictures(*doc, folder.string(), problem, [] { return false; }), 1) << problem;
  expect_curve_drawn((folder / "page-1.png").string(), curve_boxes());
}

TEST_F(PlotPages, TheGraphIsDrawnOnItsPdfPage) {
  if (access("/usr/bin/pdftoppm", X_OK) != 0) TS_SKIP_WITHOUT("pdftoppm (poppler-utils)");
  // The printer lays the graph out on its own metrics: its plot area, not each point, is
  // where the screen's layout put it.
  tree* plot = graph->topNode();
  const shpRect area = grfGraph2D::of(*plot_node_format(plot)).plot_area();
  const shpBox b = graph->getBox();
  const tsPageModel& model = *doc->page_model();
  const int dx = model.left_margin_logical() + b.left() + plot->box.left();
  const int dy = model.top_margin_logical() + b.top() + plot->box.top();
  const std::vector<int> asked = {area.left() + dx + 4, area.top() + dy + 4, area.right() + dx - 4,
                                  area.bottom() + dy - 4};
  PrintRequest request;
  request.pdf_path = (folder / "graph.pdf").string();
  std::string problem;
  ASSERT_EQ(print_document_to_pdf(*doc, request, &problem), 1) << problem;
  const ProgramRun r =
      run_program("/usr/bin/pdftoppm", {"-png", "-r", "96", "-singlefile", request.pdf_path, (folder / "pdf").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  // The trace's colour, not only the frame's and the ticks' black.
  const std::vector<int> found = plot_page_ink((folder / "pdf.png").string(), asked, true);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_GT(found[2], 20) << "the trace inside the plot area";
}

}  // namespace
}  // namespace tsrysheet::testing
