// The ruler's context menu (units, and the guide flag of the tab under the mouse) and the guide
// line it shows over the view while a marker is dragged.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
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

QAction* action_of(QMenu& menu, int command) {
  for (QAction* a : menu.actions())
    if (!a->isSeparator() && a->data().toInt() == command) return a;
  return nullptr;
}

class RulerMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    window = std::make_unique<QWidget>();
    window->resize(800, 400);
    bar = new desk::RulerBar(window.get());
    bar->setGeometry(0, 0, 800, bar->sizeHint().height());
    view = new QWidget(window.get());
    view->setGeometry(0, 40, 800, 360);
    bar->set_guide_view(view);
    bar->set_document(&doc);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  std::vector<char> guides() {
    std::vector<char> g;
    doc.GetParaFormat(g);
    return g;
  }
  CTessaryDoc framework;
  docDocument doc{false, &framework};
  std::unique_ptr<QWidget> window;
  desk::RulerBar* bar = nullptr;
  QWidget* view = nullptr;
};

TEST_F(RulerMenu, TheUnitsAreOfferedWithTheCurrentOneChecked) {
  for (int unit = 0; unit < 4; ++unit) {
    SCOPED_TRACE(unit);
    std::unique_ptr<QMenu> menu = bar->make_context_menu(QPoint(100, 10));
    ASSERT_NE(menu, nullptr);
    for (int other = 0; other < 4; ++other) {
      QAction* a = action_of(*menu, 32988 + other);
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->isChecked(), other == unit);
    }
    doc.document_changed(0);
    action_of(*menu, 32988 + (unit + 1) % 4)->trigger();
    EXPECT_EQ(doc.GetRulerUnits(), (unit + 1) % 4);
    EXPECT_EQ(static_cast<int>(bar->units()), (unit + 1) % 4);
    EXPECT_EQ(bar->model().unit_index(), (unit + 1) % 4);
    EXPECT_TRUE(doc.is_changed());
    bar->choose_units(unit + 1 < 4 ? unit + 1 : 0);
  }
}

TEST_F(RulerMenu, TheGuideEntryTogglesTheTabUnderThePoint) {
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->x_of(1440), 10));
  ASSERT_EQ(guides().size(), 1u);
  const QPoint on_tab(bar->x_of(1440) + 1, 10);
  std::unique_ptr<QMenu> menu = bar->make_context_menu(on_tab);
  QAction* guide = action_of(*menu, 32986);
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->isEnabled());
  EXPECT_FALSE(guide->isChecked());
  guide->trigger();
  EXPECT_EQ(guides(), std::vector<char>{1});
  menu = bar->make_context_menu(on_tab);
  EXPECT_TRUE(action_of(*menu, 32986)->isChecked());
  action_of(*menu, 32986)->trigger();
  EXPECT_EQ(guides(), std::vector<char>{0});
  // Away from every tab the entry is greyed.
  menu = bar->make_context_menu(QPoint(bar->x_of(2880) + 1, 10));
  EXPECT_FALSE(action_of(*menu, 32986)->isEnabled());
}

TEST_F(RulerMenu, ATextRegionHasNoGuides) {
  auto* text = RegionObj<TextRegion>::create();
  text->Attach(&doc);
  text->setBox(shpBox(10, 10, 410, 40, 10, 20));
  text->insert_text("one");
  doc.insert_region(text, 1, false, false);
  text->wrap_width = 400;
  text->SetCurrentSelection(txtSelection(text, 1, 1));
  doc.set_current_region(text);
  std::unique_ptr<QMenu> menu = bar->make_context_menu(QPoint(bar->x_of(0), 10));
  EXPECT_FALSE(action_of(*menu, 32986)->isEnabled());
}

TEST_F(RulerMenu, AGuideLineFollowsTheDraggedMarkerOverTheView) {
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->x_of(1440), 10));
  const QWidget* line = bar->guide_line();
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->isVisible());
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->x_of(1440) + 1, 10));
  ASSERT_TRUE(QTest::qWaitFor([&] { return line->isVisible(); }));
  EXPECT_EQ(line->parentWidget(), view);
  EXPECT_EQ(line->height(), view->height());
  EXPECT_EQ(line->x(), bar->x_of(1440));
  QTest::mouseMove(bar, QPoint(bar->x_of(2880), 10));
  ASSERT_TRUE(QTest::qWaitFor([&] { return line->x() == bar->x_of(2880); }));
  // Dragged off the ruler the tab goes: no line at position 0.
  QTest::mouseMove(bar, QPoint(bar->x_of(2880), 60));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !line->isVisible(); }));
  QTest::mouseMove(bar, QPoint(bar->x_of(2880), 10));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->x_of(2880), 10));
  EXPECT_FALSE(line->isVisible());
}

}  // namespace
