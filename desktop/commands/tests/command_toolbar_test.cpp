// Toolbars from the table: their buttons, the saved layout, the context menu, the customise
// dialog, the zoom list and the format lists.
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QImage>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>

#include "command_fixture.h"
#include "desktop/label_mnemonics.h"
#include "desktop/command_tips.h"
#include "desktop/command_toolbar.h"
#include "desktop/command_ui.h"
#include "desktop/help_pages.h"
#include "desktop/resource_center_command.h"
#include "desktop/test_app.h"
#include "toolbar_customize_dialog.h"
#include "desktop/scoped_registration.h"

namespace desk::testing {
namespace {

constexpr int kButtons[] = {57600, 0, 57601, 57603};
const ToolbarInfo kFixedBar{1, "FixedBar", "Fixed", kButtons, false};
const ToolbarInfo kCustomBar{2, "CustomBar", "Custom", kButtons, true};

class Toolbars : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    actions.set_update_interval(0);
  }
  // The bar's buttons as commands (0 for separators, -1 for controls).
  static std::vector<int> shown(const QToolBar& bar) {
    std::vector<int> out;
    for (QAction* a : bar.actions()) out.push_back(a->isSeparator() ? 0 : a->data().isValid() ? a->data().toInt() : -1);
    return out;
  }

  QApplication& app = desk::test_app();
  bool with_view = true;
  CommandActions actions{[this] { return with_view ? with_document() : without_document(); }};
  QTemporaryDir dir;
};

TEST_F(Toolbars, ButtonsFollowTheLayoutAndItsSavedForm) {
  CommandToolBar bar(kCustomBar, actions);
  EXPECT_EQ(shown(bar), (std::vector<int>{57600, 0, 57601, 57603}));
  EXPECT_EQ(bar.objectName(), "CustomBar");

  QSettings settings(dir.filePath("bars.ini"), QSettings::IniFormat);
  EXPECT_FALSE(bar.restore_state(settings)) << "nothing stored";
  const int edited[] = {57603, 57603, 99999, 57600};
  bar.set_button_layout(edited);
  EXPECT_EQ(shown(bar), (std::vector<int>{57603, 57600}));
  bar.save_state(settings);

  CommandToolBar again(kCustomBar, actions);
  EXPECT_TRUE(again.restore_state(settings));
  EXPECT_EQ(again.button_layout(), (std::vector<int>{57603, 57600}));

  settings.setValue("Toolbar/CustomBar", "57600,junk");
  CommandToolBar damaged(kCustomBar, actions);
  EXPECT_FALSE(damaged.restore_state(settings));
  EXPECT_EQ(damaged.button_layout(), (std::vector<int>{57600, 0, 57601, 57603}));
}

TEST_F(Toolbars, ContextMenuHidesAndCustomizesOnlyCustomisableBars) {
  for (const ToolbarInfo* info : {&kFixedBar, &kCustomBar}) {
    CommandToolBar bar(*info, actions);
    bar.show();
    std::unique_ptr<QMenu> menu(bar.make_context_menu());
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1]->isEnabled(), info->customisable) << info->name;
    items[0]->trigger();
    EXPECT_TRUE(bar.isHidden());
  }
}

TEST_F(Toolbars, CustomizeDialogEditsAndResetsTheLayout) {
  ToolbarCustomizeDialog dialog("Custom", kButtons, {57600, 57603}, [](int c) { return QString::number(c); });
  EXPECT_EQ(dialog.available_list()->count(), 2) << "a separator and Open";
  EXPECT_EQ(labels_without_buddy(dialog), std::vector<std::string>{});
  dialog.current_list()->setCurrentRow(1);
  dialog.available_list()->setCurrentRow(1);
  dialog.add_selected();
  EXPECT_EQ(dialog.layout().current(), (std::vector<int>{57600, 57601, 57603}));
  dialog.current_list()->setCurrentRow(0);
  dialog.move_selected(1);
  EXPECT_EQ(dialog.layout().current(), (std::vector<int>{57601, 57600, 57603}));
  dialog.remove_selected();
  EXPECT_EQ(dialog.current_list()->count(), 2);
  dialog.reset();
  EXPECT_EQ(dialog.layout().current(), (std::vector<int>{57600, 57603}));
}

TEST_F(Toolbars, CustomizeDialogHelpOpensTheWindowPage) {
  std::vector<std::string> opened;
  ToolbarCustomizeDialog dialog("Custom", kButtons, {57600, 57603}, [](int c) { return QString::number(c); });
  ASSERT_NE(dialog.help_button(), nullptr);
  {
    const ScopedRegistration recording([&](ProgramRegistry& r) {
      r.open_resource_center_page = [&](const std::string& page) {
        opened.push_back(page);
        return true;
      };
    });
    dialog.help_button()->click();
  }
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_FALSE(opened[0].empty());
  EXPECT_EQ(opened[0], help_page_path("window.html"));
  EXPECT_EQ(dialog.layout().current(), (std::vector<int>{57600, 57603})) << "Help leaves the layout alone";
}

TEST_F(Toolbars, StandardBarZoomListFollowsTheView) {
  StandardBar bar(*find_toolbar(26624), actions);
  QComboBox* zoom = bar.zoom_box();
  ASSERT_NE(zoom, nullptr);
  const std::vector<int> buttons = shown(bar);
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), -1), buttons.end()) << "the list sits on the bar";
  view.set_zoom(110);
  actions.update_states();
  EXPECT_TRUE(zoom->isEnabled());
  EXPECT_EQ(zoom->count(), 8);
  EXPECT_EQ(zoom->currentText(), "110%");
  Q_EMIT zoom->activated(1);
  EXPECT_EQ(view.zoom(), 150);
  EXPECT_EQ(zoom->currentText(), "150%");
  with_view = false;
  actions.update_states();
  EXPECT_FALSE(zoom->isEnabled());
}

TEST_F(Toolbars, NewButtonKeepsItsTemplateMenu) {
  StandardBar bar(*find_toolbar(26624), actions);
  QMenu templates;
  bar.set_template_menu(&templates);
  const auto button = [&] { return qobject_cast<QToolButton*>(bar.widgetForAction(actions.action(57600))); };
  ASSERT_NE(button(), nullptr);
  EXPECT_EQ(button()->menu(), &templates);
  const int reordered[] = {57601, 57600};
  bar.set_button_layout(reordered);
  ASSERT_NE(button(), nullptr);
  EXPECT_EQ(button()->menu(), &templates);
  EXPECT_EQ(button()->popupMode(), QToolButton::MenuButtonPopup);
}

TEST_F(Toolbars, FormatBarListsShowTheInsertionPointsFormat) {
  FormatBar bar(*find_toolbar(26630), actions);
  core().go_into_limbo();
  actions.update_states();
  QComboBox* styles = bar.list(FMT_STYLE);
  QComboBox* sizes = bar.list(FMT_SIZE);
  ASSERT_NE(styles, nullptr);
  EXPECT_TRUE(styles->isEnabled());
  EXPECT_GT(styles->count(), 0);
  EXPECT_GE(styles->currentIndex(), 0);
  EXPECT_GT(sizes->count(), 0);

  with_view = false;
  actions.update_states();
  EXPECT_FALSE(styles->isEnabled());

  // Taking the size button off the bar hides its list; putting it back shows it.
  QMainWindow window;
  window.addToolBar(&bar);
  window.resize(1600, 300);
  window.show();
  const int without_size[] = {FMT_STYLE, FMT_FACE, 0, FMT_BOLD};
  bar.set_button_layout(without_size);
  EXPECT_TRUE(QTest::qWaitFor([&] { return styles->isVisible(); }));
  EXPECT_FALSE(sizes->isVisible());
  const int with_size[] = {FMT_SIZE, FMT_BOLD};
  bar.set_button_layout(with_size);
  EXPECT_TRUE(QTest::qWaitFor([&] { return sizes->isVisible(); }));
  EXPECT_FALSE(styles->isVisible());
  window.removeToolBar(&bar);
  bar.setParent(nullptr);
}

// A list the user is working in is left alone by the update passes.
TEST_F(Toolbars, FocusedFontListKeepsItsSelection) {
  QMainWindow window;
  auto* bar = new FormatBar(*find_toolbar(26630), actions, &window);
  window.addToolBar(bar);
  window.resize(1600, 300);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  core().go_into_limbo();
  actions.update_states();
  QComboBox* fonts = bar->list(FMT_FACE);
  ASSERT_GE(fonts->count(), 2) << "the machine offers fewer than two fonts";
  const int other = fonts->currentIndex() == 0 ? 1 : 0;
  const QString shown = fonts->currentText();

  fonts->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return fonts->hasFocus(); }));
  ASSERT_NE(core().SetRegionFormat(FMT_FACE, fonts->itemData(other).toInt()), 0);
  actions.update_states();
  EXPECT_EQ(fonts->currentText(), shown);

  fonts->clearFocus();
  actions.update_states();
  EXPECT_EQ(fonts->currentIndex(), other);
}

TEST_F(Toolbars, BoldButtonTogglesThePendingFormat) {
  core().go_into_limbo();
  CommandContext c = with_document();
  ASSERT_TRUE(command_state(400, c).enabled);
  const int before = command_state(400, c).checked;
  EXPECT_TRUE(run_command(400, c));
  EXPECT_EQ(command_state(400, c).checked, 1 - before);
  EXPECT_FALSE(command_state(411, c).enabled) << "superscript needs a math or text region";
  EXPECT_TRUE(command_state(403, c).enabled);
}

// Whether the icon draws anything at this size (an SVG the icon engine cannot read draws nothing).
bool draws_something(const QIcon& icon, int size) {
  const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

// The bars as the main window makes them: the zoom and format lists stand among the buttons.
std::unique_ptr<CommandToolBar> make_bar(const ToolbarInfo& info, CommandActions& actions) {
  if (info.id == 26624) return std::make_unique<StandardBar>(info, actions);
  if (info.id == 26630) return std::make_unique<FormatBar>(info, actions);
  return std::make_unique<CommandToolBar>(info, actions);
}

TEST_F(Toolbars, EveryButtonShowsARealImageAndItsNameAndKey) {
  int buttons = 0;
  for (const ToolbarInfo& info : toolbar_table()) {
    std::unique_ptr<CommandToolBar> bar = make_bar(info, actions);
    for (QAction* a : bar->actions()) {
      if (a->isSeparator() || !a->data().isValid()) continue;
      const CommandInfo* command = find_command(a->data().toInt());
      ASSERT_NE(command, nullptr) << info.name;
      const CommandIconSource source = command_icon_source(*command);
      EXPECT_TRUE(source == CommandIconSource::theme || source == CommandIconSource::own)
          << command->name << " shows " << (source == CommandIconSource::badge ? "a letter badge" : "no image");
      EXPECT_TRUE(draws_something(a->icon(), 24)) << command->name;
      auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
      ASSERT_NE(button, nullptr) << command->name;
      const std::string tip = button->toolTip().toStdString();
      EXPECT_EQ(tip, command_tooltip(*command, command->shortcut).toStdString());
      EXPECT_EQ(tip.find('&'), std::string::npos) << tip;
      EXPECT_FALSE(button->statusTip().isEmpty()) << command->name << " has no one-line help";
      ++buttons;
    }
  }
  EXPECT_GE(buttons, 30);
}

TEST_F(Toolbars, TooltipsNameTheCommandAndItsKeyOfTheShortcutSet) {
  const struct {
    int command;
    const char* tip;
  } cases[] = {
      {507, "Calculate (F9)"},            // the program's own image
      {57601, "Open (Ctrl+O)"},           // dots dropped
      {15070, "Function (Ctrl+E)"},       // mnemonic dropped
      {59403, "Calculator"},              // no key: the name alone
      {57603, "Save (Ctrl+S)"},
  };
  for (const auto& c : cases) EXPECT_EQ(actions.action(c.command)->toolTip().toStdString(), c.tip) << c.command;

  // Another key set: the tooltip follows the key the command has now.
  for (ShortcutSet set : {ShortcutSet::own, ShortcutSet::standard}) {
    actions.use_shortcut_set(set);
    for (const CommandInfo& info : command_table()) {
      const std::string_view key = command_shortcut(info, set);
      EXPECT_EQ(actions.action(info.id)->toolTip(), command_tooltip(info, key)) << info.name;
    }
  }
}

TEST_F(Toolbars, MenuImagesComeFromTheThemeOrTheProgram) {
  for (const CommandInfo& info : command_table()) {
    if (info.image.empty()) continue;
    EXPECT_NE(command_icon_source(info), CommandIconSource::badge) << info.name << " (" << info.image << ")";
    EXPECT_TRUE(draws_something(command_icon(info), 16)) << info.name;
  }
}

TEST_F(Toolbars, EveryMenuAndToolbarCommandHasOneLineHelp) {
  std::vector<int> on_bars;
  for (const ToolbarInfo& bar : toolbar_table()) on_bars.insert(on_bars.end(), bar.buttons.begin(), bar.buttons.end());
  for (const CommandInfo& info : command_table()) {
    const bool shown = !info.menu.empty() || std::find(on_bars.begin(), on_bars.end(), info.id) != on_bars.end();
    if (!shown) continue;
    const std::string_view tip = command_tip(info.name);
    EXPECT_FALSE(tip.empty()) << info.name;
    EXPECT_EQ(actions.action(info.id)->statusTip().toStdString(), tip) << info.name;
  }
  EXPECT_TRUE(command_tip("NO_SUCH_COMMAND").empty());
}

// The status bar shows the one-line help while the pointer is over a button, and clears it when
// the pointer leaves (menu items show the same status tip of their action).
TEST_F(Toolbars, StatusBarShowsTheHelpOfTheButtonOrItemUnderThePointer) {
  QMainWindow window;
  window.statusBar();
  auto* bar = new StandardBar(*find_toolbar(26624), actions, &window);
  window.addToolBar(bar);
  window.show();

  QWidget* calculate = bar->widgetForAction(actions.action(507));
  ASSERT_NE(calculate, nullptr);
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), calculate->mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(calculate, &enter);
  EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), command_tip("IDM_CALCSCREEN"));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(calculate, &leave);
  EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());

}

}  // namespace
}  // namespace desk::testing
