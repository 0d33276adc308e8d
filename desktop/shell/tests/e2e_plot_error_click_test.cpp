// A plot whose y expression is in error, saved and opened again: the region's cursor rests on
// a node of its own tree while the error marks come and go, and one click on the name in error
// enters the region there.
#include <gtest/gtest.h>

#include <QTest>

#include <string>

#include "desktop/main_frame.h"
#include "desktop/tessary_view.h"
#include "e2e_support.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace e2e {
namespace {

using PlotErrorClick = ProgramTest;

eqRegion* last_equation(docDocument& doc) {
  eqRegion* last = nullptr;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (eqRegion* eq = r->castToEq()) last = eq;
  return last;
}

bool plot_in_error(eqRegion* eq) {
  return eq != nullptr && eq->topNode() != nullptr && eq->topNode()->NTYPE() == nw::PLOT && eq->erron() &&
         (eq->calc_status() & (docRegion::PENDING | docRegion::ANSWER_DUE)) == 0;
}

TEST_F(PlotErrorClick, AClickOnTheNameInErrorOfAnOpenedPlotEntersItOnALiveNode) {
  start();
  CTessaryDoc* typed = frame().active_document();
  ASSERT_NE(typed, nullptr);
  CTessaryView* view = view_of(typed);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  for (const char* line : {"r:2*m", "x:0,1;10"}) {
    QTest::keyClicks(view, QString::fromLatin1(line));
    QTest::keyClick(view, Qt::Key_Return);
  }
  // The y expression first: @ puts the graph around it and waits on the x-axis placeholder.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 180));
  QTest::keyClicks(view, QStringLiteral("r+1*s@x"));
  QTest::keyClick(view, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return plot_in_error(last_equation(*typed->core())); }, 30000))
      << "the plot never showed its error";
  const std::string path = dir_.filePath(QStringLiteral("plot-error.tsd")).toStdString();
  ASSERT_TRUE(typed->DoSave(path.c_str(), 0));

  CTessaryDoc* doc = open(path);
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(doc, typed);
  eqRegion* plot = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return plot_in_error(plot = last_equation(*doc->core())); }, 30000))
      << "the opened plot never showed its error";
  // Read in error, sent again, answered in error again: the cursor stays on a node of the tree.
  ASSERT_NE(plot->getCurrentNode(), nullptr);
  EXPECT_TRUE(tree_contains(plot->get_eqn(), plot->getCurrentNode())) << "the cursor rests on a freed node";

  CTessaryView* opened = view_of(doc);
  opened->refresh();
  const tree* blamed = plot->get_eqn()->right->left;
  ASSERT_NE(blamed, nullptr);
  const shpPoint centre{(blamed->box.left() + blamed->box.right()) / 2, (blamed->box.top() + blamed->box.bottom()) / 2};
  const shpPoint p = opened->core_view().doc_to_window(centre + plot->getBox().UL());
  QTest::mouseClick(opened->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y));
  EXPECT_EQ(doc->core()->current_region(), plot);
  ASSERT_NE(plot->getCurrentNode(), nullptr);
  EXPECT_TRUE(tree_contains(plot->get_eqn(), plot->getCurrentNode()));
  EXPECT_TRUE(box_texts().empty()) << box_texts().front();
}

}  // namespace
}  // namespace e2e
