// The equation debug view under the offscreen platform: the region's tree, one node a line.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "desktop/equation_debug_view.h"
#include "desktop/modal_runner.h"
#include "desktop/test_app.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_factory.h"

namespace desk {
namespace equation_debug_view_test {

TEST(EquationDebugView, ShowsTheTreeWithTheCursorNodeMarked) {
  test_app();
  CTessaryDoc framework;
  auto doc = std::make_unique<docDocument>(false, &framework);
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(buyname("x"));
  eq->setBox(shpBox(10, 100, 60, 120, 10, 110));
  doc->insert_region(eq, 1, false, false);
  eq->setCurrentNode(eq->expression());
  QStringList lines;
  ScopedModalAnswerer answer([&](QDialog& d) {
    auto& view = dynamic_cast<CEqDbgDialog&>(d);
    EXPECT_TRUE(view.text->isReadOnly());
    lines = view.text->toPlainText().split('\n');
  });
  show_equation_debug_text(nullptr, *eq);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].startsWith("addr = "));
  EXPECT_TRUE(lines[1].startsWith("cnstr = "));
  EXPECT_EQ(lines[2], "\"x\"<<<===");
}

// The modeless view follows the region: after a key (any event) the idle pass builds the text
// again; a region the worksheet no longer holds keeps the last text; one view a region.
TEST(EquationDebugView, ModelessViewFollowsTheRegionAfterEachKey) {
  test_app();
  CTessaryDoc framework;
  auto doc = std::make_unique<docDocument>(false, &framework);
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(buyname("x"));
  eq->setBox(shpBox(10, 100, 60, 120, 10, 110));
  doc->insert_region(eq, 1, false, false);
  eq->setCurrentNode(nullptr);
  QWidget frame;
  QLineEdit typing(&frame);
  const ActiveWorksheet active = [&doc] { return doc.get(); };
  QPointer<EquationDebugView> view = open_equation_debug_view(&frame, active, *eq);
  ASSERT_FALSE(view.isNull());
  EXPECT_TRUE(view->isVisible());
  EXPECT_FALSE(view->isModal());
  EXPECT_TRUE(view->text->toPlainText().endsWith("\"x\""));
  EXPECT_EQ(open_equation_debug_view(&frame, active, *eq), view.data()) << "one view a region";

  eq->set_expression(buyname("velocity"));
  QTest::keyClick(&typing, Qt::Key_A);
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->text->toPlainText().contains("\"velocity\""); }));

  doc->remove_region(eq);
  EXPECT_FALSE(view->refresh());
  EXPECT_TRUE(view->text->toPlainText().contains("\"velocity\"")) << "the last text stays";
  view->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return view.isNull(); }));
}

}  // namespace equation_debug_view_test
}  // namespace desk
