// The graph tool windows in the program window: a plot typed into a worksheet and calculated,
// the zoom window opened by its command, a rectangle dragged on the graph zoomed into (the
// limits written into the plot's placeholders and calculated again) and undone, and the trace
// window reading the trace point under the pointer; a double click on a selected axis opening its
// format dialog.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include "desktop/graph_tool_windows.h"
#include "desktop/main_frame.h"
#include "desktop/tessary_view.h"
#include "e2e_support.h"
#include "graphformat/current_plot.h"
#include "graphs/plot_nodes.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetgraph/plot_value.h"
#include "sheetgraph/polar_graph.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"

namespace e2e {
namespace {

class GraphToolWindows : public ProgramTest {
 protected:
  // A blank worksheet with a plot of x^2 typed into it and calculated: the document, its view
  // and the plot's laid-out graph.
  void type_plot() {
    start();
    doc = frame().active_document();
    ASSERT_NE(doc, nullptr);
    view = view_of(doc);
    ASSERT_NE(view, nullptr);
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }, 2000));
    QTest::keyClicks(view, QStringLiteral("x^2@x"));
    docDocument& core = *doc->core();
    ASSERT_TRUE(QTest::qWaitFor([&] { return current_plot_node(&core) != nullptr; }, 5000));
    ASSERT_TRUE(frame().run_command("IDM_CALCSCREEN"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
      graph = current_plot_graph(&core);
      return graph != nullptr && graph->laid_out_with_data();
    }, 30000));
  }

  CTessaryDoc* doc = nullptr;
  CTessaryView* view = nullptr;
  grfGraph2D* graph = nullptr;
};

TEST_F(GraphToolWindows, ZoomAndTraceWindowsWorkOnTheCurrentPlot) {
  ASSERT_NO_FATAL_FAILURE(type_plot());
  docDocument& core = *doc->core();

  // A double click on the selected axis opens the axis's format dialog (rejected here).
  {
    const shpRect y_box = graph->part_box(GraphPart::y_axis);
    ASSERT_EQ(graph->select_part_at(nullptr, {(y_box.left() + y_box.right()) / 2, (y_box.top() + y_box.bottom()) / 2}),
              GraphPart::y_axis);
    ModalGuard guard;
    EXPECT_FALSE(frame().graph_double_click(*doc));
    EXPECT_EQ(guard.closed(), 1);
    graph->select_part_at(nullptr, {-100, -100});
  }

  // The trace window: the point of x^2 under the pointer.
  ASSERT_TRUE(frame().run_command("IDM_GRAPH_TRACE"));
  auto* trace = qobject_cast<desk::CrossHairWindow*>(desk::open_graph_tool_window(false));
  ASSERT_NE(trace, nullptr);
  ASSERT_EQ(bound_graph_tool(), &trace->model());
  const shpRect area = graph->plot_area();
  graph->route_selection(nullptr, 3, (area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2);
  // The window reads the point at idle time, once the events after the selection are handled.
  QCoreApplication::postEvent(trace, new QEvent(QEvent::User));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !trace->first->text().isEmpty(); }, 5000));
  const double x = trace->first->text().toDouble(), y = trace->second->text().toDouble();
  // Both read-outs carry the digits the plot can tell apart.
  EXPECT_NEAR(y, x * x, 1e-3 * (1 + y)) << "the read-out is a point of the trace";
  trace->close();
  ASSERT_TRUE(QTest::qWaitFor([] { return desk::open_graph_tool_window(false) == nullptr; }, 2000));

  // The zoom window: a rectangle over the graph, then Zoom.
  ASSERT_TRUE(frame().run_command("IDM_GRAPH_ZOOM"));
  auto* zoom = qobject_cast<desk::ZoomToolWindow*>(desk::open_graph_tool_window(true));
  ASSERT_NE(zoom, nullptr);
  ASSERT_TRUE(zoom->model().bound());
  const shpRect a = graph->plot_area();
  graph->route_selection(nullptr, 3, a.left() + a.width() / 4, a.top() + a.height() / 4);
  graph->route_selection(nullptr, 4, a.left() + a.width() / 2, a.top() + a.height() / 2);
  graph->route_selection(nullptr, 5, a.left() + a.width() / 2, a.top() + a.height() / 2);
  // The window reads the rectangle at idle time, after the next event: no timer polls it.
  EXPECT_TRUE(zoom->findChildren<QTimer*>().isEmpty());
  QCoreApplication::postEvent(zoom, new QEvent(QEvent::User));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !zoom->fields[ZoomToolModel::X_LOWER]->text().isEmpty(); }, 2000));
  ASSERT_TRUE(zoom->zoom_button->isEnabled());
  const DataWindow chosen = zoom->model().working_limits();
  QTest::mouseClick(zoom->zoom_button, Qt::LeftButton);
  // The limits are the plot's own now, and the graph shows the window chosen once calculated.
  tree* plot = current_plot_node(&core);
  ASSERT_NE(plot, nullptr);
  const PlotLimitNodes limits = plot_limit_nodes(plot);
  ASSERT_NE(limits.node[3], nullptr);
  EXPECT_FALSE(limits.node[3]->tstAttr(nattr::AUTO_FILLED));
  ASSERT_TRUE(QTest::qWaitFor([&] {
    grfGraph2D* g = current_plot_graph(&core);
    return g != nullptr && g->laid_out_with_data() && std::abs(g->data_window().x_lower - chosen.x_lower) < 1e-9 &&
           std::abs(g->data_window().y_upper - chosen.y_upper) < 1e-9;
  }, 30000));
  ASSERT_TRUE(zoom->unzoom_button->isEnabled());
  eqRegion* math = core.current_region()->castToEq();
  const void* answer_before = math->GetUnitedAnswer();
  QTest::mouseClick(zoom->unzoom_button, Qt::LeftButton);
  for (tree* n : plot_limit_nodes(current_plot_node(&core)).node) EXPECT_TRUE(n->tstAttr(nattr::AUTO_FILLED));
  zoom->close();
  ASSERT_TRUE(QTest::qWaitFor([] { return desk::open_graph_tool_window(true) == nullptr; }, 2000));
  EXPECT_EQ(bound_graph_tool(), nullptr);

  // Calculated again, the engine chooses the limits: the whole of the data.
  ASSERT_TRUE(QTest::qWaitFor([&] { return math->GetUnitedAnswer() != answer_before; }, 30000));
  const PlotData answer = plot_data_from_value(math->GetUnitedAnswer());
  ASSERT_GE(answer.info.size(), 29u);
  EXPECT_LT(answer.info[26], chosen.x_lower);
  EXPECT_GT(answer.info[27], chosen.y_upper);
  // The answer lays the graph out again: the window draws the whole of the data, not the zoom.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    grfGraph2D* g = current_plot_graph(&core);
    return g != nullptr && g->laid_out_with_data() && g->data_window().x_lower <= answer.info[26] &&
           g->data_window().y_upper >= answer.info[27];
  }, 30000)) << "the graph still shows the zoomed window";

  const std::vector<std::string> boxes = box_texts();
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// The graph tool windows through the mouse on the worksheet, as a user points at the graph: a
// click on the plot area fills the trace window's read-outs and leaves the cross-hair drawn
// across the graph after the window draws the worksheet again; a rectangle dragged over the
// plot area fills the zoom window's limits.
TEST_F(GraphToolWindows, ClicksOnTheGraphFillTheReadOuts) {
  ASSERT_NO_FATAL_FAILURE(type_plot());
  docDocument& core = *doc->core();
  // A point of the plot area in the view's window: the graph's pixels are the PLOT node's.
  const auto window_point = [&](double fx, double fy) {
    const shpBox region = core.current_region()->getBox();
    const shpBox plot = current_plot_node(&core)->box;
    const shpRect a = current_plot_graph(&core)->plot_area();
    const shpPoint p = view->core_view().doc_to_window(
        {region.left() + plot.left() + a.left() + static_cast<int>(fx * a.width()),
         region.top() + plot.top() + a.top() + static_cast<int>(fy * a.height())});
    return QPoint(p.x, p.y);
  };
  QWidget* port = view->viewport();

  ASSERT_TRUE(frame().run_command("IDM_GRAPH_TRACE"));
  auto* trace = qobject_cast<desk::CrossHairWindow*>(desk::open_graph_tool_window(false));
  ASSERT_NE(trace, nullptr);
  QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, window_point(0.5, 0.5));
  QCoreApplication::postEvent(trace, new QEvent(QEvent::User));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !trace->first->text().isEmpty(); }, 5000))
      << "a click on the plot area leaves the trace window empty";
  const double x = trace->first->text().toDouble(), y = trace->second->text().toDouble();
  EXPECT_NEAR(y, x * x, 1e-3 * (1 + y)) << "the read-out is a point of the trace";
  // Drawn again (every drawing lays the graph out with its answer), the cross-hair stays.
  view->viewport()->repaint();
  QCoreApplication::processEvents();
  ASSERT_NE(current_plot_graph(&core), nullptr);
  EXPECT_TRUE(current_plot_graph(&core)->cursor().found()) << "the cross-hair went with the next drawing";
  trace->close();
  ASSERT_TRUE(QTest::qWaitFor([] { return desk::open_graph_tool_window(false) == nullptr; }, 2000));

  ASSERT_TRUE(frame().run_command("IDM_GRAPH_ZOOM"));
  auto* zoom = qobject_cast<desk::ZoomToolWindow*>(desk::open_graph_tool_window(true));
  ASSERT_NE(zoom, nullptr);
  QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, window_point(0.25, 0.25));
  QTest::mouseMove(port, window_point(0.4, 0.4));
  QTest::mouseMove(port, window_point(0.6, 0.6));
  QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, window_point(0.6, 0.6));
  QCoreApplication::postEvent(zoom, new QEvent(QEvent::User));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !zoom->fields[ZoomToolModel::X_LOWER]->text().isEmpty(); }, 5000))
      << "a rectangle dragged over the plot area leaves the zoom window empty";
  EXPECT_TRUE(zoom->model().rectangle_present());
  EXPECT_LT(zoom->fields[ZoomToolModel::X_LOWER]->text().toDouble(), zoom->fields[ZoomToolModel::X_UPPER]->text().toDouble());
  EXPECT_TRUE(zoom->zoom_button->isEnabled());
  zoom->close();
  ASSERT_TRUE(QTest::qWaitFor([] { return desk::open_graph_tool_window(true) == nullptr; }, 2000));
  const std::vector<std::string> boxes = box_texts();
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// A polar plot's zoom window: a circle dragged from the plot centre chooses the upper radial
// limit, Zoom writes it into the plot and the answer draws out to it; Unzoom makes the limit
// automatic again.
TEST_F(GraphToolWindows, PolarZoomDragsACircleThroughTheWindow) {
  start();
  CTessaryDoc* doc = frame().active_document();
  ASSERT_NE(doc, nullptr);
  CTessaryView* view = view_of(doc);
  ASSERT_NE(view, nullptr);
  view->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }, 2000));
  QTest::keyClicks(view, QStringLiteral("2+sin(x)@x"));
  docDocument& core = *doc->core();
  ASSERT_TRUE(QTest::qWaitFor([&] { return current_plot_format(&core) != nullptr; }, 5000));
  current_plot_format(&core)->kind = 1;  // the plot is polar from its first calculation
  ASSERT_TRUE(frame().run_command("IDM_CALCSCREEN"));
  polarGraph* polar = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    polar = dynamic_cast<polarGraph*>(current_plot_graph(&core));
    return polar != nullptr && polar->laid_out_with_data();
  }, 30000));
  const double full_radius = polar->radial_max();
  ASSERT_GT(full_radius, 2.5);

  ASSERT_TRUE(frame().run_command("IDM_GRAPH_ZOOM"));
  auto* zoom = qobject_cast<desk::ZoomToolWindow*>(desk::open_graph_tool_window(true));
  ASSERT_NE(zoom, nullptr);
  ASSERT_TRUE(zoom->model().polar_layout());
  zoom->refresh();
  EXPECT_TRUE(zoom->fields[ZoomToolModel::RADIUS]->isVisibleTo(zoom));
  EXPECT_FALSE(zoom->fields[ZoomToolModel::X_LOWER]->isVisibleTo(zoom));
  EXPECT_FALSE(zoom->zoom_button->isEnabled());
  // Half way from the centre to the rim.
  const shpRect a = polar->plot_area();
  const int cx = a.left() + a.width() / 2, cy = a.top() + 1 + a.height() / 2;
  const int half = (a.width() - a.width() / 2) / 2;
  polar->route_selection(nullptr, 3, cx + 3, cy);
  polar->route_selection(nullptr, 4, cx + half, cy);
  polar->route_selection(nullptr, 5, cx + half, cy);
  zoom->refresh();
  const double chosen = zoom->model().zoom_radius();
  EXPECT_NEAR(chosen, polar->pixels_to_radius(half), 1e-12);
  EXPECT_NEAR(zoom->fields[ZoomToolModel::RADIUS]->text().toDouble(), chosen, 1e-4 * chosen);
  ASSERT_TRUE(zoom->zoom_button->isEnabled());
  QTest::mouseClick(zoom->zoom_button, Qt::LeftButton);

  // The upper radial limit is the plot's own number now; calculated again, the graph's radial
  // axis ends there.
  tree* upper = plot_limit_nodes(current_plot_node(&core)).node[0];
  ASSERT_NE(upper, nullptr);
  EXPECT_FALSE(upper->tstAttr(nattr::AUTO_FILLED));
  ASSERT_TRUE(QTest::qWaitFor([&] {
    auto* g = dynamic_cast<polarGraph*>(current_plot_graph(&core));
    return g != nullptr && g->laid_out_with_data() && std::abs(g->radial_max() - chosen) < 1e-9 * full_radius;
  }, 30000));

  ASSERT_TRUE(zoom->unzoom_button->isEnabled());
  QTest::mouseClick(zoom->unzoom_button, Qt::LeftButton);
  EXPECT_TRUE(plot_limit_nodes(current_plot_node(&core)).node[0]->tstAttr(nattr::AUTO_FILLED));
  ASSERT_TRUE(QTest::qWaitFor([&] {
    auto* g = dynamic_cast<polarGraph*>(current_plot_graph(&core));
    return g != nullptr && g->laid_out_with_data() && std::abs(g->radial_max() - full_radius) < 1e-9 * full_radius;
  }, 30000)) << "the graph still shows the zoomed radius";
  zoom->close();
  ASSERT_TRUE(QTest::qWaitFor([] { return desk::open_graph_tool_window(true) == nullptr; }, 2000));
  const std::vector<std::string> boxes = box_texts();
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// With the trace window open, the arrow keys of the worksheet move its cursor along the trace
// and Home and End go to the trace's ends; the read-out follows. Without the window the keys are
// the editor's again.
TEST_F(GraphToolWindows, ArrowKeysMoveTheTraceCursor) {
  ASSERT_NO_FATAL_FAILURE(type_plot());
  ASSERT_TRUE(frame().run_command("IDM_GRAPH_TRACE"));
  auto* trace = qobject_cast<desk::CrossHairWindow*>(desk::open_graph_tool_window(false));
  ASSERT_NE(trace, nullptr);
  const shpRect area = graph->plot_area();
  graph->route_selection(nullptr, 3, (area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2);
  ASSERT_TRUE(graph->cursor().found());
  const int start = graph->cursor().index;
  ASSERT_GT(start, 0);
  const struct {
    Qt::Key key;
    int moved;  // the change of the cursor's point
  } rows[] = {{Qt::Key_Right, 1}, {Qt::Key_Left, -1}, {Qt::Key_Left, -1}};
  int at = start;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    QTest::keyClick(view, row.key);
    at += row.moved;
    EXPECT_EQ(graph->cursor().index, at);
    trace->refresh();
    EXPECT_NEAR(trace->second->text().toDouble(), graph->cursor().y, 1e-3 * (1 + std::abs(graph->cursor().y)));
  }
  // Home and End go to the ends, where the arrows stop.
  QTest::keyClick(view, Qt::Key_Home);
  EXPECT_EQ(graph->cursor().index, 0);
  QTest::keyClick(view, Qt::Key_Left);
  EXPECT_EQ(graph->cursor().index, 0);
  QTest::keyClick(view, Qt::Key_End);
  const int last = graph->cursor().index;
  EXPECT_GT(last, start);
  QTest::keyClick(view, Qt::Key_Right);
  EXPECT_EQ(graph->cursor().index, last);
  trace->close();
  ASSERT_TRUE(QTest::qWaitFor([] { return desk::open_graph_tool_window(false) == nullptr; }, 2000));
  const int before = graph->cursor().index;
  QTest::keyClick(view, Qt::Key_Left);
  EXPECT_EQ(graph->cursor().index, before) << "the key went to the editor";
}

}  // namespace
}  // namespace e2e
