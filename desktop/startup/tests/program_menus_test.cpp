// Every menu the program window shows gives each entry a key, of its own: the menu bar, and the
// context menu of free space and of each kind of region (typed equations, inserted plots and
// regions, every component), as a right click in the worksheet shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "desktop/child_frame.h"
#include "desktop/help_pages.h"
#include "desktop/menu_mnemonics.h"
#include "desktop/program_window_fixture.h"
#include "desktop/resource_center_frame.h"
#include "desktop/tessary_view.h"
#include "platform/registry.h"
#include "rescenter/resource_center_doc.h"
#include "sheetcore/document_view.h"
#include "testsupport/scoped_home.h"

namespace {

class ProgramMenus : public desk::testing::ProgramWindowFixture {
 protected:
  void SetUp() override {
    home_.emplace(TS_BUILD_HOME);
    // The 3-D plot's Export entry, on for this user.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\3-D Plot", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    const uint32_t on = 1;
    RegSetValueExA(key, "ShowExportMenu", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
    RegCloseKey(key);
    ProgramWindowFixture::SetUp();
  }

  CTessaryView& view() { return *frame().active_child()->view(); }
  QPoint window_point(shpPoint doc_point) {
    const shpPoint w = view().core_view().doc_to_window(doc_point);
    return {w.x, w.y};
  }
  void click(QPoint at) {
    QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
  }
  // A new blank worksheet with the cursor at a point of free space: where the next region goes.
  QPoint new_worksheet() {
    EXPECT_TRUE(frame().run_command("ID_FILE_NEW"));
    const QPoint at = window_point({60, 60});
    click(at);
    return at;
  }
  // The middle of the worksheet's region, clicked; the free-space point when it has none.
  QPoint into_region(QPoint free) {
    docRegion* region = core().first_region();
    if (region == nullptr) return free;
    const shpBox b = region->getBox();
    const QPoint at = window_point({(b.left() + b.right()) / 2, (b.top() + b.bottom()) / 2});
    click(at);
    return at;
  }
  // The menu a right click at a point shows; null when none showed.
  QMenu* menu_at(QPoint at) {
    QWidget* target = view().viewport();
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &e);
    QMenu* menu = nullptr;
    static_cast<void>(QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 5000));
    return menu;
  }
  // The menu a right click at a point shows, its clashes, and the menu closed again.
  std::vector<std::string> clashes_of_menu_at(QPoint at, const QString& where) {
    QMenu* menu = menu_at(at);
    if (menu == nullptr) return {(where + QStringLiteral(": no menu shown")).toStdString()};
    std::vector<std::string> out = desk::testing::mnemonic_faults(where, menu->actions());
    menu->close();
    return out;
  }

  std::optional<ts::testing::ScopedHome> home_;
};

// How a region of each kind is made at the cursor of a blank worksheet: keys typed, a command of
// the table run, or a component made by its class name in an empty equation.
struct RegionKind {
  const char* what;
  const char* typed;
  const char* command;
  const char* component;
};

constexpr RegionKind kRegionKinds[] = {
    {"free space", nullptr, nullptr, nullptr},
    {"definition", "x:3", nullptr, nullptr},
    {"evaluation", "1+2=", nullptr, nullptr},
    {"error", "1/0=", nullptr, nullptr},
    {"text region", nullptr, "IDM_TEXTREGION", nullptr},
    {"X-Y plot", nullptr, "IDM_CREATERECTGRAPH", nullptr},
    {"polar plot", nullptr, "IDM_CREATEPOLAR", nullptr},
    {"surface plot", nullptr, "IDM_CREATESURFACE", nullptr},
    {"area", nullptr, "IDM_SETLOCK", nullptr},
    {"check box", nullptr, "ID_INSERT_CHECKBOX", nullptr},
    {"radio button", nullptr, "ID_INSERT_RADIOBUTTON", nullptr},
    {"push button", nullptr, "ID_INSERT_PUSHBUTTON", nullptr},
    {"slider", nullptr, "ID_INSERT_SLIDER", nullptr},
    {"text box", nullptr, "ID_INSERT_TEXTBOX", nullptr},
    {"list box", nullptr, "ID_INSERT_LISTBOX", nullptr},
    {"input table", nullptr, "ID_INSERT_TABLE", nullptr},
    {"3-D plot", nullptr, nullptr, "Orvantis.Plot3D.1"},
    {"scripted object", nullptr, nullptr, "Loomwork.TSScript.OCX"},
    {"combo box", nullptr, nullptr, "TSFORMS.ComboBoxCtrl.1"},
    {"output table", nullptr, nullptr, "Loomwork.Inspector2.OCX"},
    {"file read", nullptr, nullptr, "Loomwork.FileIORead.OCX"},
    {"file write", nullptr, nullptr, "Loomwork.FileIOWrite.OCX"},
    {"picture", nullptr, nullptr, "Orvantis.PictureCtrl.1"},
    {"drawing", nullptr, nullptr, "LWIMAG.LWImagCtrl.1"},
    {"statistics script", nullptr, nullptr, "Loomwork.Qmint.OCX"},
    {"statistics graph", nullptr, nullptr, "Loomwork.QmintGraph.OCX"},
    {"Octave script", nullptr, nullptr, "Loomwork.Matlab.OCX"},
};

TEST_F(ProgramMenus, EveryEntryOfAnyMenuHasAMnemonicOfItsOwn) {
  for (QAction* top : frame().menuBar()->actions())
    if (top->menu() != nullptr) Q_EMIT top->menu()->aboutToShow();  // the texts the rules give now
  int submenus = 0;
  EXPECT_EQ(desk::testing::mnemonic_clashes(QStringLiteral("menu bar"), frame().menuBar()->actions(), &submenus),
            std::vector<std::string>{});
  EXPECT_EQ(desk::testing::missing_mnemonics(QStringLiteral("menu bar"), frame().menuBar()->actions()),
            std::vector<std::string>{});
  EXPECT_GE(submenus, 20);

  for (const RegionKind& kind : kRegionKinds) {
    SCOPED_TRACE(kind.what);
    const QPoint free = new_worksheet();
    if (kind.typed != nullptr) QTest::keyClicks(view().viewport(), QString::fromLatin1(kind.typed));
    if (kind.command != nullptr) EXPECT_TRUE(frame().run_command(kind.command));
    if (kind.component != nullptr) {
      ASSERT_TRUE(frame().run_command("IDM_TEXTEQN"));
      eqRegion* eq = first_equation();
      ASSERT_NE(eq, nullptr);
      EXPECT_TRUE(eq->make_component_from_expression(kind.component));
      core().UpdateAllViews(HINT_REDRAW);
    }
    QApplication::processEvents();
    if (kind.typed != nullptr || kind.command != nullptr || kind.component != nullptr) {
      ASSERT_NE(core().first_region(), nullptr) << "nothing made";
    }
    const QPoint at = into_region(free);
    EXPECT_EQ(clashes_of_menu_at(at, QString::fromLatin1(kind.what)), std::vector<std::string>{});
  }
}

}  // namespace

namespace {

// The resource-centre window showing `page`, once it shows; null when none does.
desk::ResourceCenterFrame* centre_showing(const std::string& page) {
  desk::ResourceCenterFrame* shown = nullptr;
  static_cast<void>(QTest::qWaitFor([&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* centre = qobject_cast<desk::ResourceCenterFrame*>(w);
      if (centre != nullptr && centre->isVisible() && centre->document().GetPageFile() == page) shown = centre;
    }
    return shown != nullptr;
  }, 5000));
  return shown;
}

// A component's own Help entry asks the worksheet holding it for the help: the resource centre
// opens on the help's page on components, which describes every component's pages.
TEST_F(ProgramMenus, AComponentsHelpEntryOpensTheHelpInTheResourceCentre) {
  const std::string page = desk::help_page_path("components.html");
  ASSERT_FALSE(page.empty()) << "the help pages are not built";
  const QPoint free = new_worksheet();
  ASSERT_TRUE(frame().run_command("IDM_TEXTEQN"));
  eqRegion* eq = first_equation();
  ASSERT_NE(eq, nullptr);
  ASSERT_TRUE(eq->make_component_from_expression("LWIMAG.LWImagCtrl.1"));
  core().UpdateAllViews(HINT_REDRAW);
  QApplication::processEvents();
  QMenu* menu = menu_at(into_region(free));
  ASSERT_NE(menu, nullptr);
  QAction* help = nullptr;
  for (QAction* action : menu->actions())
    if (action->text().remove(QLatin1Char('&')) == QStringLiteral("Help")) help = action;
  ASSERT_NE(help, nullptr) << "the drawing's menu has no Help entry";
  help->trigger();
  menu->close();
  desk::ResourceCenterFrame* centre = centre_showing(page);
  ASSERT_NE(centre, nullptr) << "the resource centre did not open on " << page;
  const QPointer<desk::ResourceCenterFrame> guard(centre);
  centre->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull() || !guard->isVisible(); }));
}

}  // namespace
