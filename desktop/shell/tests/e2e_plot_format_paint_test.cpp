// A plot's format changed through Format > Graph shows at once in the window: the trace is drawn
// in its new colour without a scroll or a refresh.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include "desktop/main_frame.h"
#include "desktop/modal_runner.h"
#include "desktop/plot_format_dialogs.h"
#include "desktop/tessary_view.h"
#include "e2e_support.h"
#include "graphformat/current_plot.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"
#include "sheetgraph/graph2d.h"
#include "sheetmath/eq_region.h"

namespace e2e {
namespace {

using PlotFormatPaint = ProgramTest;

// Pixels of exactly this colour in the part of the view that shows the box.
int pixels_of(CTessaryView& view, const shpBox& box, QRgb colour) {
  view.viewport()->repaint();
  const QImage shown = view.viewport()->grab().toImage();
  const shpPoint from = view.core_view().doc_to_window(box.UL()), to = view.core_view().doc_to_window(box.LR());
  int count = 0;
  for (int y = std::max(0, from.y); y <= to.y && y < shown.height(); ++y)
    for (int x = std::max(0, from.x); x <= to.x && x < shown.width(); ++x)
      if ((shown.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++count;
  return count;
}

TEST_F(PlotFormatPaint, ANewTraceColourShowsAtOnce) {
  start();
  CTessaryDoc* doc = frame().active_document();
  ASSERT_NE(doc, nullptr);
  CTessaryView* view = view_of(doc);
  view->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }, 2000));
  QTest::keyClicks(view, QStringLiteral("x^2@x"));
  docDocument& core = *doc->core();
  ASSERT_TRUE(QTest::qWaitFor([&] { return current_plot_node(&core) != nullptr; }, 5000));
  ASSERT_TRUE(frame().run_command("IDM_CALCSCREEN"));
  grfGraph2D* graph = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    graph = current_plot_graph(&core);
    return graph != nullptr && graph->laid_out_with_data();
  }, 30000));
  const shpBox box = core.current_region()->getBox();
  const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
  ASSERT_TRUE(QTest::qWaitFor([&] { return pixels_of(*view, box, red) > 20; }, 5000)) << "the trace in red";
  // The editing cursor and the region's frame may draw in blue too; the trace adds many more.
  const int blue_before = pixels_of(*view, box, blue);

  desk::ScopedModalAnswerer answer([](QDialog& dialog) {
    auto& sheet = dynamic_cast<desk::PlotFormatSheetDialog&>(dialog);
    sheet.traces_page()->colour->setCurrentIndex(1);  // blue
    sheet.buttons()->button(QDialogButtonBox::Ok)->click();
  });
  ASSERT_TRUE(frame().run_command("IDM_XYGRAPH_FORMAT"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return pixels_of(*view, box, blue) > blue_before + 20; }, 2000))
      << "the trace in blue";
  EXPECT_EQ(pixels_of(*view, box, red), 0) << "no red left of the old trace";
  EXPECT_TRUE(box_texts().empty());
}

}  // namespace
}  // namespace e2e
