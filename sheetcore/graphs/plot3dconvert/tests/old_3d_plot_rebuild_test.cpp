// Equations whose top node is an old 3-D plot rebuilt around a 3-D plot control made by its
// ProgID from the process's class table (a recording stand-in), with the old node freed.
#include <gtest/gtest.h>

#include <memory>

#include "graphs/old_3d_plot_rebuild.h"
#include "graphs/plot3d_dispatch.h"
#include "graphs/plot3d_format_line.h"
#include "graphs/plot_data_records.h"
#include "platform/class_table.h"
#include "recording_control.h"
#include "sheetmath/ecb.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr CLSID kRecorderClsid = ts::make_guid("5A0C6E3B-2F4D-4A51-9B7E-0C1D2E3F4A5B");
std::shared_ptr<recording::Log> g_log;

HRESULT create_recorder(IUnknown* outer, REFIID riid, void** object) {
  if (outer) return CLASS_E_NOAGGREGATION;
  ts::ComPtr<recording::Recorder> r = ts::make_com<recording::Recorder>(g_log, "");
  return r->QueryInterface(riid, object);
}

struct Old3DPlotRebuild : testing::Test {
  void SetUp() override { g_log = std::make_shared<recording::Log>(); }
  void TearDown() override {
    ts::class_table_reset();
    g_log.reset();
  }
  void register_control() {
    ASSERT_EQ(ts::register_class(kRecorderClsid, kPlot3DControlProgId, &create_recorder), S_OK);
  }
};

// A region holding SURFACE(operand) with the given format line and the default records.
struct SurfaceRegion : ecb {
  explicit SurfaceRegion(tree* operand, const char* line = default_3d_plot_format_of(4)) {
    tree* surface = buytextnode(nw::SURFACE, line);
    surface->hangLeft(operand);
    set_surface_node_data(surface, threeDgraphData::with_default_records().release());
    tree* root = get_eqn();
    tree* old = root->right;
    root->hangRight(surface);
    old->parent = nullptr;
    selltree(old);
  }
};

tree* two_expressions() {
  tree* seq = buynode(nw::SEQUENCE);
  seq->hangLeft(buyname("f"));
  seq->hangRight(buyname("g"));
  return seq;
}

TEST_F(Old3DPlotRebuild, OneExpressionBecomesAComponentEquation) {
  register_control();
  SurfaceRegion r(buyname("M"));
  Converted3DPlot out;
  ASSERT_TRUE(convert_3d_plot_to_control(r, GridUnits{8, 6}, out));
  tree* top = r.topNode();
  ASSERT_EQ(top->NTYPE(), nw::LOOMWORK);
  EXPECT_EQ(top->type & STICKY_MASK, STICKY_CLOSED);
  EXPECT_EQ(top->left->NTYPE(), nw::NULLO);
  ASSERT_EQ(top->right->NTYPE(), nw::BIND);
  EXPECT_EQ(top->right->left, out.gui_node);
  EXPECT_EQ(out.gui_node->NTYPE(), nw::GUI);
  EXPECT_STREQ(top->right->right->text_or_empty(), "M");
  ASSERT_TRUE(out.control);
  EXPECT_EQ(out.size.width, 240);
  EXPECT_EQ(out.size.height, 180);
  EXPECT_EQ(out.extent_cx, 6350);  // 240 pixels at 96 per inch
  EXPECT_EQ(out.extent_cy, 4762);
  // One expression of a surface plot: the line's x axis on the control's y axis.
  bool y_axis_seen = false;
  for (const auto& c : *g_log) y_axis_seen |= c.path == "ModelBox.2";
  EXPECT_TRUE(y_axis_seen);
  EXPECT_FALSE(g_log->empty());
}

TEST_F(Old3DPlotRebuild, SeveralExpressionsAreWrappedInParentheses) {
  register_control();
  SurfaceRegion r(two_expressions());
  Converted3DPlot out;
  ASSERT_TRUE(convert_3d_plot_to_control(r, GridUnits{1, 1}, out));
  tree* operand = r.topNode()->right->right;
  ASSERT_EQ(operand->NTYPE(), nw::PARENS);
  EXPECT_EQ(operand->right->NTYPE(), nw::SEQUENCE);
  std::string twist;
  for (const auto& c : *g_log)
    if (c.path.empty() && c.id == _DOpenGL::Twist) twist = c.value;
  EXPECT_EQ(twist, "80");  // 90 - first view angle
}

HRESULT refuse_control(IUnknown*, REFIID, void** object) {
  *object = nullptr;
  return E_OUTOFMEMORY;
}

TEST_F(Old3DPlotRebuild, WithoutTheControlTheEquationKeepsItsNewShape) {
  // A control that cannot be made (the build registry holds the real one).
  ASSERT_EQ(ts::register_class(kRecorderClsid, kPlot3DControlProgId, &refuse_control), S_OK);
  SurfaceRegion r(buyname("M"));
  Converted3DPlot out;
  ASSERT_TRUE(convert_3d_plot_to_control(r, GridUnits{8, 6}, out));
  EXPECT_FALSE(out.control);
  EXPECT_EQ(out.gui_node, nullptr);
  EXPECT_EQ(r.topNode()->right->left->NTYPE(), nw::NULLO);
  EXPECT_EQ(out.size.width, 0);
}

TEST_F(Old3DPlotRebuild, OtherEquationsAreLeftAlone) {
  ecb plain;
  Converted3DPlot out;
  EXPECT_FALSE(convert_3d_plot_to_control(plain, GridUnits{}, out));
  EXPECT_EQ(plain.topNode()->NTYPE(), nw::NULLO);
}

}  // namespace
