// The math palettes of the main window float as tool windows of their own: shown by their
// commands, docked back by a double click, kept where the user left them from one start to
// the next, owned by the e-book window that is active, and their buttons type into the
// active equation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "desktop/child_frame.h"
#include "desktop/floating_palettes.h"
#include "desktop/math_palettes.h"
#include "desktop/palette_owner.h"
#include "desktop/tessary_view.h"
#include "shell_fixture.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"

namespace {

constexpr int kCalculatorCommand = 59403;  // shows or hides the first palette
constexpr int kPlus = 731;

class FloatingPaletteWindows : public ShellFixture {
 protected:
  desk::FloatingPalettes& palettes() { return frame().palettes(); }
  // The first palette that may dock, -1 when none.
  int dockable() {
    for (int i = 0; i < palettes().count(); ++i)
      if (palettes().model().entry(i).dockable) return i;
    return -1;
  }
  // A new equation typed at the free cursor of the active worksheet, current.
  eqRegion* equation_with(const char* keys) {
    CChildFrame* child = frame().active_child();
    if (child == nullptr) return nullptr;
    docDocumentView& view = child->view()->core_view();
    child->document()->core()->set_cursor({40, 40});
    for (const char* k = keys; *k != '\0'; ++k) view.send_key(static_cast<unsigned char>(*k), 0, 0, 0);
    docRegion* r = child->document()->core()->current_region();
    return r != nullptr ? r->castToEq() : nullptr;
  }
};

TEST_F(FloatingPaletteWindows, EveryPaletteFloatsWhollyOnTheScreenWithItsSymbols) {
  start();
  const QRect available = frame().screen()->availableGeometry();
  for (int i = 0; i < palettes().count(); ++i) {
    palettes().set_visible(i, true);
    palettes().float_palette(i);
    desk::PaletteWindow* window = palettes().window(i);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
    EXPECT_TRUE(available.contains(window->frameGeometry()))
        << window->objectName().toStdString() << " " << window->frameGeometry().x() << ","
        << window->frameGeometry().y() << " " << window->frameGeometry().width() << "x"
        << window->frameGeometry().height();
    for (QToolButton* button : window->buttons())
      EXPECT_EQ(button->text().toStdString(), desk::palette_label(button->property("command").toInt()));
  }
}

TEST_F(FloatingPaletteWindows, APaletteFloatsAsAToolWindowAndDocksBack) {
  start();
  const int i = 0;
  ASSERT_TRUE(frame().run_command(kCalculatorCommand));
  EXPECT_TRUE(frame().bar_visible(kCalculatorCommand));
  palettes().float_palette(i);
  desk::PaletteWindow* window = palettes().window(i);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(window->windowType(), Qt::Tool);
  EXPECT_FALSE(palettes().bar(i)->isVisible());
  EXPECT_TRUE(frame().bar_visible(kCalculatorCommand));
  EXPECT_EQ(window->buttons().size(), desk::palette_commands(desk::math_palettes()[0]).size());
  // The first float places it at its slot's origin on the work area.
  EXPECT_EQ(window->pos(), palettes().model().entry(i).position);
  // The command hides and shows the floating window, not the bar.
  ASSERT_TRUE(frame().run_command(kCalculatorCommand));
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(palettes().bar(i)->isVisible());
  ASSERT_TRUE(frame().run_command(kCalculatorCommand));
  EXPECT_TRUE(window->isVisible());

  const int d = dockable();
  if (d < 0) GTEST_FAIL() << "no palette may dock";
  palettes().set_visible(d, true);
  palettes().float_palette(d);
  ASSERT_TRUE(palettes().window(d)->isVisible());
  // A double click on the floating palette docks it.
  QTest::mouseDClick(palettes().window(d), Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_FALSE(palettes().floating(d));
  EXPECT_FALSE(palettes().window(d)->isVisible());
  EXPECT_TRUE(palettes().bar(d)->isVisible());
}

TEST_F(FloatingPaletteWindows, APaletteThatMayNotDockOnlyFloats) {
  start();
  // The Greek palette has 48 buttons.
  int greek = -1;
  for (int i = 0; i < palettes().count(); ++i)
    if (desk::palette_commands(desk::math_palettes()[static_cast<size_t>(i)]).size() > 16) greek = i;
  ASSERT_GE(greek, 0);
  EXPECT_TRUE(palettes().floating(greek));
  EXPECT_FALSE(palettes().dock(greek));
  palettes().set_visible(greek, true);
  EXPECT_TRUE(palettes().window(greek)->isVisible());
  EXPECT_FALSE(palettes().bar(greek)->isVisible());
  // Showing its bar from the bars' menu shows the window instead.
  palettes().set_visible(greek, false);
  palettes().bar(greek)->toggleViewAction()->trigger();
  EXPECT_TRUE(palettes().window(greek)->isVisible());
  EXPECT_FALSE(palettes().bar(greek)->isVisible());
}

TEST_F(FloatingPaletteWindows, AFloatingButtonTypesIntoTheActiveEquation) {
  start();
  palettes().set_visible(0, true);
  palettes().float_palette(0);
  eqRegion* eq = equation_with("a");
  ASSERT_NE(eq, nullptr);
  palettes().update_states();
  QToolButton* plus = palettes().window(0)->button(kPlus);
  ASSERT_NE(plus, nullptr);
  ASSERT_TRUE(plus->isEnabled());
  QTest::mouseClick(plus, Qt::LeftButton);
  ASSERT_NE(eq->expression(), nullptr);
  EXPECT_EQ(eq->expression()->kind(), nk::PLUS);
  ASSERT_NE(eq->expression()->left, nullptr);
  EXPECT_STREQ(eq->expression()->left->text_or_empty(), "a");
}

TEST_F(FloatingPaletteWindows, PlacesAreKeptFromOneStartToTheNext) {
  start();
  palettes().set_visible(0, true);
  palettes().float_palette(0);
  const QPoint moved_to = palettes().window(0)->pos() + QPoint(-200, 60);
  palettes().window(0)->move(moved_to);
  ASSERT_TRUE(QTest::qWaitFor([&] { return palettes().model().entry(0).position == moved_to; }));
  frame().save_layout();
  shell_.reset();

  start();
  frame().place_and_show();
  EXPECT_TRUE(palettes().floating(0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return palettes().window(0)->isVisible(); }));
  EXPECT_EQ(palettes().window(0)->pos(), moved_to);
  EXPECT_FALSE(palettes().bar(0)->isVisible());
  EXPECT_FALSE(palettes().window(1)->isVisible());
}

TEST_F(FloatingPaletteWindows, TheActiveEBookWindowOwnsTheFloatingPalettes) {
  start();
  palettes().set_visible(0, true);
  palettes().float_palette(0);
  desk::PaletteWindow* window = palettes().window(0);
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowHandle()->transientParent(), frame().windowHandle());

  QMainWindow book;
  book.show();
  // While the e-book window owns them, the buttons act on its worksheet: here it has none.
  desk::reown_palettes(&book, [] { return desk::CommandContext{}; });
  EXPECT_EQ(palettes().owner(), &book);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
  EXPECT_EQ(window->windowHandle()->transientParent(), book.windowHandle());
  EXPECT_FALSE(window->button(kPlus)->isEnabled());
  // The window closing gives them back to the main window, whose worksheet they act on.
  desk::reown_palettes(nullptr);
  EXPECT_EQ(palettes().owner(), &frame());
  EXPECT_EQ(window->windowHandle()->transientParent(), frame().windowHandle());
  EXPECT_TRUE(window->button(kPlus)->isEnabled());
}

// An e-book window that was active when a bar or palette was shown is put back in front of the
// main window; with the main window active, showing a bar leaves the activation alone.
TEST_F(FloatingPaletteWindows, ShowingABarKeepsTheActiveEBookWindowInFront) {
  start();
  palettes().float_palette(0);
  palettes().set_visible(0, false);
  QMainWindow book;
  book.show();
  book.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return book.isActiveWindow(); }));
  desk::reown_palettes(&book, [] { return desk::CommandContext{}; });

  frame().toggle_bar(kCalculatorCommand);
  desk::PaletteWindow* window = palettes().window(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return book.isActiveWindow(); }));
  QTest::qWait(0);
  EXPECT_TRUE(book.isActiveWindow());
  EXPECT_EQ(QApplication::activeWindow(), &book);

  // Hidden again: the book stays in front.
  frame().toggle_bar(kCalculatorCommand);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return book.isActiveWindow(); }));
  // With the main window active, showing a palette brings no e-book window forward.
  frame().show();
  frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame().isActiveWindow(); }));
  frame().toggle_bar(kCalculatorCommand);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
  QTest::qWait(0);
  EXPECT_FALSE(book.isActiveWindow());
  desk::reown_palettes(nullptr);
}

}  // namespace
