// Help on what the user points at, in the program's window: F1 with a menu item highlighted opens
// its command's page and runs nothing; F1 in a dialog opens the dialog's page (the result format
// sheet's, the page of its tab; a dialog without one of its own, the page of the command that
// opened it); Help > What's This? makes the next click open the page of the button or menu item
// it lands on, without acting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <string>

#include "desktop/child_frame.h"
#include "desktop/command_toolbar.h"
#include "desktop/command_ui.h"
#include "desktop/context_help_mode.h"
#include "desktop/floating_palettes.h"
#include "desktop/help_pages.h"
#include "desktop/insert_function_dialog.h"
#include "desktop/main_frame.h"
#include "desktop/math_palettes.h"
#include "desktop/modal_runner.h"
#include "desktop/result_format_dialog.h"
#include "desktop/tessary_view.h"
#include "e2e_support.h"

namespace e2e {
namespace {

using ContextHelpInWindow = ProgramTest;

// The page opened since `before` pages were, once the queued opening has run; "" when none.
std::string page_opened(const OpenedPages& pages, size_t before) {
  return QTest::qWaitFor([&] { return pages.opened.size() > before; }, 2000) ? pages.opened.back() : std::string();
}

std::string topic(const std::string& page) { return desk::help_page_path("topics/" + page); }

// The top menu of the menu bar whose title is `title`, shown as a click on the bar shows it.
QMenu* open_bar_menu(QMenuBar& bar, const QString& title) {
  for (QAction* a : bar.actions())
    if (a->menu() != nullptr && a->text() == title) {
      bar.setActiveAction(a);
      return QTest::qWaitFor([&] { return a->menu()->isVisible(); }, 2000) ? a->menu() : nullptr;
    }
  return nullptr;
}

QMenu* submenu_of(QMenu& menu, const QString& title) {
  for (QAction* a : menu.actions())
    if (a->menu() != nullptr && a->text() == title) {
      menu.setActiveAction(a);
      a->menu()->popup(menu.mapToGlobal(menu.actionGeometry(a).topRight()));
      return QTest::qWaitFor([&] { return a->menu()->isVisible(); }, 2000) ? a->menu() : nullptr;
    }
  return nullptr;
}

TEST_F(ContextHelpInWindow, F1OnAHighlightedMenuItemOpensItsCommandsPageAndRunsNothing) {
  start();
  ASSERT_FALSE(desk::help_folder().empty());
  const OpenedPages pages;
  struct Case {
    const char* menu;
    const char* submenu;  // or null
    int command;
    std::string page;
  };
  const Case cases[] = {
      {"&File", nullptr, 57600, topic("File_-_New.html")},
      // Numbered apart from the resource numbering, known to the help map by that number.
      {"&Insert", nullptr, 15070, topic("Insert_-_Function.html")},
      {"F&ormat", nullptr, 15072, topic("Format_-_Result.html")},
      {"&Insert", "&Graph", 517, topic("Insert_-_Graph_-_X-Y_Plot.html")},
      {"&Help", nullptr, 57669, topic("Help_-_Whats_This.html")},
      // A command the help map has no page for: the contents.
      {"&File", nullptr, 15060, desk::help_page_path("index.html")},
  };
  ModalGuard guard;
  const int windows = frame().window_count();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    QMenu* menu = open_bar_menu(*frame().menuBar(), QString::fromUtf8(c.menu));
    ASSERT_NE(menu, nullptr);
    if (c.submenu != nullptr) menu = submenu_of(*menu, QString::fromUtf8(c.submenu));
    ASSERT_NE(menu, nullptr);
    QAction* item = action_of(*menu, c.command);
    ASSERT_NE(item, nullptr);
    menu->setActiveAction(item);
    const size_t before = pages.opened.size();
    QTest::keyClick(menu, Qt::Key_F1);
    EXPECT_EQ(page_opened(pages, before), c.page);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menus close";
  }
  EXPECT_EQ(frame().window_count(), windows) << "no command ran";
  EXPECT_EQ(guard.closed(), 0);
  EXPECT_FALSE(frame().context_help().in_whats_this_mode());
}

TEST_F(ContextHelpInWindow, F1InADialogOpensTheDialogsPage) {
  start();
  const OpenedPages pages;

  // The modeless Insert Function.
  ASSERT_TRUE(frame().run_command("IDM_INSERT_FUNCTION"));
  const auto functions = frame().findChildren<desk::CInsertFunctionDialog*>();
  ASSERT_EQ(functions.size(), 1);
  size_t before = pages.opened.size();
  QTest::keyClick(functions.front()->insert_button, Qt::Key_F1);
  EXPECT_EQ(page_opened(pages, before), topic("Insert_Function_Dialog_Options.html"));
  EXPECT_TRUE(functions.front()->isVisible()) << "the dialog stays";
  functions.front()->cancel_button->click();

  // The result format sheet: the page of the tab it shows.
  const std::string tabs[] = {topic("Result_Format_Dialog_Box_-_Number_Format_Tab.html"),
                              topic("Result_Format_Dialog_Box_-_Display_Options_Tab.html"),
                              topic("Result_Format_Dialog_Box_-_Unit_Display_Tab.html"),
                              topic("Result_Format_Dialog_Box_-_Tolerance_Tab.html")};
  std::vector<std::string> shown;
  {
    desk::ScopedModalAnswerer answer([&](QDialog& dialog) {
      auto& sheet = dynamic_cast<desk::CResultFormatDialog&>(dialog);
      for (int tab = 0; tab < sheet.pages->count(); ++tab) {
        sheet.pages->setCurrentIndex(tab);
        const size_t count = pages.opened.size();
        QTest::keyClick(sheet.pages->currentWidget(), Qt::Key_F1);
        shown.push_back(page_opened(pages, count));
      }
    });
    EXPECT_FALSE(frame().run_command("IDM_NUMERICALRESULTFMT")) << "cancelled";
  }
  EXPECT_EQ(shown, std::vector<std::string>(std::begin(tabs), std::end(tabs)));

  // A dialog without a page of its own: the page of the command that opened it.
  std::string zoom;
  {
    desk::ScopedModalAnswerer answer([&](QDialog& dialog) {
      const size_t count = pages.opened.size();
      QTest::keyClick(&dialog, Qt::Key_F1);
      zoom = page_opened(pages, count);
    });
    frame().run_command("IDM_ZOOM");
  }
  EXPECT_EQ(zoom, topic("View_-_Zoom.html"));
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(ContextHelpInWindow, WhatsThisOpensThePageOfTheNextClickInsteadOfActing) {
  start();
  const OpenedPages pages;
  ModalGuard guard;
  desk::ContextHelp& help = frame().context_help();
  const int windows = frame().window_count();

  // A toolbar button: File > New's.
  ASSERT_TRUE(frame().run_command("ID_CONTEXT_HELP"));
  ASSERT_TRUE(help.in_whats_this_mode());
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
  desk::CommandToolBar* standard = frame().toolbar(26624);
  ASSERT_NE(standard, nullptr);
  auto* new_button = qobject_cast<QToolButton*>(standard->widgetForAction(frame().actions().action(57600)));
  ASSERT_NE(new_button, nullptr);
  size_t before = pages.opened.size();
  QTest::mouseClick(new_button, Qt::LeftButton);
  EXPECT_EQ(page_opened(pages, before), topic("File_-_New.html"));
  EXPECT_FALSE(help.in_whats_this_mode()) << "one click";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(frame().window_count(), windows) << "the button did not act";

  // A palette button, floating (the calculator's) or docked (the evaluation palette's): its
  // operator's topic.
  desk::FloatingPalettes& palettes = frame().palettes();
  struct PaletteCase {
    const char* name;
    bool floating;
    int button;
    std::string page;
  };
  const PaletteCase buttons[] = {{"ArithmeticPalette", true, 701, topic("Factorial_operator.html")},
                                 {"EvaluationPalette", false, 750, topic("Equal_to_operator.html")}};
  for (const PaletteCase& c : buttons) {
    SCOPED_TRACE(c.name);
    int i = 0;
    while (i < palettes.count() && palettes.bar(i)->objectName() != QLatin1String(c.name)) ++i;
    ASSERT_LT(i, palettes.count());
    palettes.set_visible(i, true);
    if (c.floating) {
      palettes.float_palette(i);
    } else {
      ASSERT_TRUE(palettes.dock(i));
    }
    QWidget* button = c.floating ? static_cast<QWidget*>(palettes.window(i)->button(c.button))
                                 : palettes.bar(i)->widgetForAction(palettes.bar(i)->button(c.button));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->isVisible(); }, 2000));
    ASSERT_TRUE(frame().run_command("ID_CONTEXT_HELP"));
    before = pages.opened.size();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(page_opened(pages, before), c.page);
  }

  // A menu item: the menus open as usual, the click on the item opens its page, no dialog.
  ASSERT_TRUE(frame().run_command("ID_CONTEXT_HELP"));
  QMenu* format = open_bar_menu(*frame().menuBar(), QStringLiteral("F&ormat"));
  ASSERT_NE(format, nullptr);
  QAction* result = action_of(*format, 15072);
  ASSERT_NE(result, nullptr);
  before = pages.opened.size();
  QTest::mouseClick(format, Qt::LeftButton, {}, format->actionGeometry(result).center());
  EXPECT_EQ(page_opened(pages, before), topic("Format_-_Result.html"));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(guard.closed(), 0) << "Format > Result did not open its sheet";

  // Esc leaves the mode without a page.
  ASSERT_TRUE(frame().run_command("ID_CONTEXT_HELP"));
  before = pages.opened.size();
  QTest::keyClick(frame().active_child()->view(), Qt::Key_Escape);
  EXPECT_FALSE(help.in_whats_this_mode());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  QTest::mouseClick(new_button, Qt::LeftButton);
  EXPECT_EQ(frame().window_count(), windows + 1) << "out of the mode, the button acts again";
  EXPECT_EQ(pages.opened.size(), before);
}

}  // namespace
}  // namespace e2e
