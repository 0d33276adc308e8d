// A plot region in the window: its graph is laid out and drawn through the view's records image.
#include <QImage>
#include <QTest>

#include "desktop/tessary_view.h"
#include "graphs/plot_nodes.h"
#include "sheetcore/grid_units.h"
#include "sheetcore/region.h"
#include "sheetcore/region_obj.h"
#include "sheetgraph/graph2d.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "view_fixture.h"

namespace {

using desk::testing::ViewFixture;

TEST_F(ViewFixture, APlotRegionShowsItsGraph) {
  auto doc = std::make_unique<CTessaryDoc>(true, false);
  ASSERT_TRUE(doc->OnNewDocument());
  tree* plot = buynode(nw::PLOT);
  plot->hangLeft(buynullo());
  plot->hangRight(buynullo());
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(plot);
  eq->setBox(shpBox(40, 40, 60, 60, 40, 50));
  doc->core()->insert_region(eq, 0, false, false);
  auto view = shown_view(doc.get(), 640, 480);
  view->viewport()->repaint();
  // The layout made the plot's format and graph; the region grew to the graph's size.
  d2_graph_format* format = plot_node_format(eq->expression());
  ASSERT_NE(format, nullptr);
  ASSERT_NE(format->graph, nullptr);
  const shpRect area = grfGraph2D::of(*format).plot_area();
  EXPECT_GT(area.right() - area.left(), 100);
  const std::string png = view->core_view().client_png();
  QImage image;
  ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
  const shpBox b = eq->getBox();
  int inked = 0;
  for (int y = std::max(0, b.top()); y <= b.bottom() && y < image.height(); ++y)
    for (int x = std::max(0, b.left()); x <= b.right() && x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++inked;
  EXPECT_GT(inked, 200);  // at least the frame of the plot area
  view->grab().save(QStringLiteral("tessary_view_plot.png"));
  view.reset();
}

}  // namespace
