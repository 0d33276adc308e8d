// The ruler widget over a worksheet: a click on a free spot makes a tab stop of the worksheet,
// a tab dragged off the ruler goes, and in a text region the first-line marker moves the
// paragraph's indent.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <vector>

#include "desktop/ruler_bar.h"
#include "desktop/test_app.h"
#include "sheetcore/document.h"
#include "sheetcore/format_bar.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/text_region.h"

namespace {

class RulerWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    bar = std::make_unique<desk::RulerBar>();
    bar->resize(800, bar->sizeHint().height());
    bar->set_document(&doc);
    bar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get()));
  }
  std::vector<int32_t> tabs() {
    std::vector<char> guides;
    const ParaFormat f = doc.GetParaFormat(guides);
    return {f.tabs, f.tabs + f.tab_count};
  }
  CTessaryDoc framework;
  docDocument doc{false, &framework};
  std::unique_ptr<desk::RulerBar> bar;
};

TEST_F(RulerWidget, ClickMakesAWorksheetTabAndDraggingItOffRemovesIt) {
  QTest::mouseClick(bar.get(), Qt::LeftButton, {}, QPoint(bar->x_of(1440), 10));
  EXPECT_EQ(tabs(), std::vector<int32_t>{1440});
  QTest::mousePress(bar.get(), Qt::LeftButton, {}, QPoint(bar->x_of(1440) + 1, 10));
  QTest::mouseMove(bar.get(), QPoint(bar->x_of(1440), 60));
  QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, QPoint(bar->x_of(1440), 60));
  EXPECT_TRUE(tabs().empty());
}

TEST_F(RulerWidget, FirstLineMarkerIndentsTheParagraphAtTheSelection) {
  auto* text = RegionObj<TextRegion>::create();
  text->Attach(&doc);
  text->setBox(shpBox(10, 10, 410, 40, 10, 20));
  text->insert_text("one");
  doc.insert_region(text, 1, false, false);
  text->wrap_width = 400;
  text->SetCurrentSelection(txtSelection(text, 1, 1));
  doc.set_current_region(text);
  bar->update();
  QTest::mousePress(bar.get(), Qt::LeftButton, {}, QPoint(bar->x_of(0), 2));
  QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, QPoint(bar->x_of(720), 2));
  EXPECT_TRUE(bar->model().text_context());
  const auto* p = static_cast<const ParPropData*>(text->parprops().data_at(0, 1));
  EXPECT_EQ(p->get_spec(), 1);
  EXPECT_EQ(p->get_specBy(), 48);
}

}  // namespace
