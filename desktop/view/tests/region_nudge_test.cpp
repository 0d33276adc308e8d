// Marked regions nudged with the arrow keys in the window: the view follows them out of its
// sight.
#include <QTest>

#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "view_fixture.h"

namespace {

using desk::testing::ViewFixture;

TEST_F(ViewFixture, RegionsNudgedPastTheEdgeOfTheViewAreScrolledIntoSight) {
  auto doc = std::make_unique<CTessaryDoc>(true, false);
  ASSERT_TRUE(doc->OnNewDocument());
  auto view = shown_view(doc.get(), 400, 300);
  const shpBox visible = view->core_view().visible_doc_box();
  auto* text = RegionObj<TextRegion>::create();
  text->Attach(doc->core());
  text->insert_text("moved");
  const int top = visible.bottom() - 40;
  text->setBox(shpBox(40, top, 140, top + 16, 40, top));
  doc->core()->insert_region(text, 1, false, false);
  text->setSelectState(2);
  doc->core()->set_marked_run(text, text);
  view->setFocus();
  const int step = doc->core()->grid().y;
  ASSERT_GT(step, 0);
  for (int i = 0; i < 120 / step; ++i) QTest::keyClick(view.get(), Qt::Key_Down);
  ASSERT_GE(text->getBox().top(), top + 100) << "the keys did not move the region";
  EXPECT_GT(view->core_view().scroll_offset().y, 0);
  const shpPoint off = view->core_view().visibility_offset(text->getBox());
  EXPECT_EQ(off.x, 0);
  EXPECT_EQ(off.y, 0) << "the moved region is out of sight";
  // To the right as well.
  for (int i = 0; i < 400 / doc->core()->grid().x; ++i) QTest::keyClick(view.get(), Qt::Key_Right);
  EXPECT_GT(view->core_view().scroll_offset().x, 0);
  EXPECT_EQ(view->core_view().visibility_offset(text->getBox()).x, 0);
  view.reset();
}

}  // namespace
