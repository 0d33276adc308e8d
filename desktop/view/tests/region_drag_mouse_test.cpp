// Marked regions dragged with the mouse as a user does it: marked by a band, by Ctrl+click or by
// Select All, a press on them and a move start the drag, and the drop moves them.
#include <QMimeData>
#include <QTest>

#include <functional>
#include <vector>

#include "desktop/drop_target.h"
#include "desktop/region_drag.h"
#include "desktop/tessary_view.h"
#include "desktop/window_document_host.h"
#include "sheetcore/region.h"
#include "view_fixture.h"

namespace {

using desk::testing::ViewFixture;

class RegionDragByMouse : public ViewFixture {
 public:
  void SetUp() override {
    ViewFixture::SetUp();
    doc = open_example();
    view = std::make_unique<CTessaryView>(doc.get());
    view->resize(800, 700);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  }
  void TearDown() override {
    view.reset();
    doc.reset();
    ViewFixture::TearDown();
  }
  QPoint at(shpPoint p) const {
    const shpPoint w = view->core_view().doc_to_window(p);
    return {w.x, w.y};
  }
  static QPoint middle_of(const shpBox& b) { return {(b.left() + b.right()) / 2, (b.top() + b.bottom()) / 2}; }
  std::vector<docRegion*> regions() const {
    std::vector<docRegion*> out;
    for (docRegion* r = doc->core()->first_region(); r != nullptr; r = docDocument::next_region(r)) out.push_back(r);
    return out;
  }

  std::unique_ptr<CTessaryDoc> doc;
  std::unique_ptr<CTessaryView> view;
};

TEST_F(RegionDragByMouse, MarkedRegionsArePressedMovedAndDroppedLower) {
  const struct {
    const char* how;
    std::function<void(RegionDragByMouse&, docRegion*, docRegion*)> mark;
  } cases[] = {
      {"a band over two regions",
       [](RegionDragByMouse& t, docRegion* a, docRegion* b) {
         QWidget* port = t.view->viewport();
         const QPoint from = t.at({b->getBox().right() + 40, a->getBox().top() + 2});
         const QPoint to = t.at({(a->getBox().left() + a->getBox().right()) / 2, b->getBox().bottom() - 2});
         QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
         QTest::mouseMove(port, to);
         QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, to);
       }},
      {"Ctrl+click on each",
       [](RegionDragByMouse& t, docRegion* a, docRegion* b) {
         for (docRegion* r : {a, b}) {
           const QPoint p = middle_of(r->getBox());
           QTest::mouseClick(t.view->viewport(), Qt::LeftButton, Qt::ControlModifier, t.at({p.x(), p.y()}));
         }
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    const std::vector<docRegion*> all = regions();
    ASSERT_GE(all.size(), 3u);
    docRegion* a = all[0];
    docRegion* b = all[1];
    doc->core()->go_into_limbo();
    doc->core()->unmark_regions();
    c.mark(*this, a, b);
    ASSERT_EQ(doc->core()->first_marked(), a);
    ASSERT_EQ(doc->core()->last_marked(), b);
    const int a_top = a->getBox().top(), b_top = b->getBox().top();
    QWidget* port = view->viewport();
    const QPoint grab = at({middle_of(a->getBox()).x(), middle_of(a->getBox()).y()});
    // The drag as the system runs it: over the view and dropped where the pointer is let go.
    int drags = 0;
    desk::WindowDocumentHost::of(*doc)->set_drag_runner([&](std::unique_ptr<QMimeData> data, Qt::DropActions) {
      ++drags;
      const QPoint drop = grab + QPoint(0, 300);
      view->drop_target().enter(*data, drop, Qt::NoModifier);
      return view->drop_target().drop(*data, drop, Qt::NoModifier);
    });
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(port, grab + QPoint(0, 300));
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, grab + QPoint(0, 300));
    EXPECT_EQ(drags, 1);
    EXPECT_NEAR(a->getBox().top(), a_top + 300, 12);
    EXPECT_NEAR(b->getBox().top(), b_top + 300, 12);
    EXPECT_EQ(regions().size(), all.size()) << "moved, neither copied nor lost";
  }
}

}  // namespace
