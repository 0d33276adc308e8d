// The plot a document's format commands work on, and the document's defaults the sheet edits.
#include <gtest/gtest.h>

#include "graphformat/current_plot.h"
#include "graphformat/graph_object_host.h"
#include "graphformat/plot_format_sheet.h"
#include "graphs/graph_defaults.h"
#include "graphs/plot_nodes.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

class CurrentPlot : public ::testing::Test {
 protected:
  void SetUp() override { reset_graph_format_scratch(); }
  eqRegion* current_equation(tree* expression) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(expression);
    eq->setBox(shpBox(16, 40, 96, 56, 16, 52));
    doc.insert_region(eq, 1, true, false);
    doc.set_current_region(eq);
    return eq;
  }
  CTessaryDoc framework;
  docDocument doc{false, &framework};
};

TEST_F(CurrentPlot, FormatOfThePlotAtTheTopOfTheCurrentRegion) {
  EXPECT_EQ(current_plot_format(nullptr), nullptr);
  EXPECT_EQ(current_plot_format(&doc), nullptr);  // no current region
  tree* plot = buynode(nw::PLOT);
  plot->hangLeft(buynullo());
  plot->hangRight(buynullo());
  current_equation(plot);
  EXPECT_EQ(current_plot_format(&doc), nullptr);  // not laid out: no format yet
  auto* format = new d2_graph_format(1);
  set_plot_node_format(plot, format);
  EXPECT_EQ(current_plot_format(&doc), format);
  current_equation(buynullo());
  EXPECT_EQ(current_plot_format(&doc), nullptr);
}

TEST_F(CurrentPlot, DefaultSheetEditsTheDocumentsOwnDefaults) {
  DocGraphDefaults* defaults = document_graph_defaults(&doc);
  ASSERT_NE(defaults, nullptr);
  EXPECT_EQ(defaults, document_graph_defaults(&doc));
  bool changed = false;
  GraphObjectHost host(nullptr, *defaults, [&] { return changed; }, [&](bool c) { changed = c; });
  PlotFormatSheet sheet(host, false, true);
  sheet.axes.values.m_bSecondGrid = 1;
  ASSERT_TRUE(sheet.apply(nullptr));
  ASSERT_NE(document_graph_defaults(&doc)->stored(0), nullptr);
  EXPECT_EQ(document_graph_defaults(&doc)->stored(0)->y_axis.grid_lines, 1);
  EXPECT_TRUE(changed);
}

TEST_F(CurrentPlot, LocalSheetAppliesToThePlotOfTheCurrentRegion) {
  tree* plot = buynode(nw::PLOT);
  plot->hangLeft(buynullo());
  plot->hangRight(buynullo());
  auto* format = new d2_graph_format(0);
  set_plot_node_format(plot, format);
  current_equation(plot);
  bool changed = false;
  CurrentPlotHost host(doc, current_plot_format(&doc), [&] { return changed; }, [&](bool c) { changed = c; });
  PlotFormatSheet sheet(host, false, false);
  sheet.axes.set_x_log(true);  // asks for a calculation
  sheet.labels->title = "Decay";
  ASSERT_TRUE(sheet.apply(nullptr));
  EXPECT_EQ(format->x_axis.log_scale, 1);
  EXPECT_STREQ(format->title, "Decay");
  EXPECT_TRUE(host.last_effects().recalculate);
  EXPECT_TRUE(changed);
}

// PLOT(side(side(limits, markers(m1, m2)), list), the same on the X side).
tree* plot_with_x_markers(tree* first, tree* second) {
  const auto side = [](tree* marker1, tree* marker2) {
    tree* markers = buynode(nw::BIND);
    markers->hangLeft(marker1);
    markers->hangRight(marker2);
    tree* inner = buynode(nw::BIND);
    inner->hangLeft(buynullo());
    inner->hangRight(markers);
    tree* outer = buynode(nw::BIND);
    outer->hangLeft(inner);
    outer->hangRight(buynullo());
    return outer;
  };
  tree* plot = buynode(nw::PLOT);
  plot->hangLeft(side(buynullo(), buynullo()));
  plot->hangRight(side(first, second));
  set_plot_node_format(plot, new d2_graph_format(0));
  return plot;
}

TEST_F(CurrentPlot, MarkersTurnedOnRecalculateOnlyForExpressionsWithoutValues) {
  struct Case {
    const char* what;
    bool expression;
    bool valued;
    bool recalculate;
  };
  const Case cases[] = {{"empty placeholders", false, false, false},
                        {"expression without value", true, false, true},
                        {"expression with value", true, true, false}};
  for (const Case& c : cases) {
    reset_graph_format_scratch();
    void* answer = &answer;
    tree* marker = c.expression ? buyname("a") : buynullo();
    if (c.valued) marker->value_cell = &answer;
    tree* plot = plot_with_x_markers(marker, buynullo());
    current_equation(plot);
    bool changed = false;
    CurrentPlotHost host(doc, current_plot_format(&doc), [&] { return changed; }, [&](bool v) { changed = v; });
    EXPECT_FALSE(host.marker_lacks_value(true)) << c.what;
    PlotFormatSheet sheet(host, false, false);
    sheet.axes.values.m_bFirstMarkers = 1;
    ASSERT_TRUE(sheet.apply(nullptr)) << c.what;
    EXPECT_EQ(host.last_effects().recalculate, c.recalculate) << c.what;
    marker->value_cell = nullptr;
  }
}

}  // namespace
