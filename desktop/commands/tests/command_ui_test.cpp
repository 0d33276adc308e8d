// Menus, keys and identifiers: every command of the table is reachable through each of them,
// and the actions' states follow the table's rules.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "desktop/command_ui.h"
#include "desktop/menu_mnemonics.h"
#include "desktop/test_app.h"

namespace desk::testing {
namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

class CommandUi : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    actions.set_update_interval(0);
  }
  // The ids commandRun reported, in order.
  std::vector<int> runs(const QSignalSpy& spy) {
    std::vector<int> out;
    for (const QList<QVariant>& args : spy) out.push_back(args.at(0).toInt());
    return out;
  }
  // The window shown and active with every command's key bound in it.
  void show_bound(QWidget& window) {
    actions.bind_keys(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  QMenu* submenu(const QList<QAction*>& items, const QString& title) {
    for (QAction* a : items)
      if (a->menu() != nullptr && a->text() == title) return a->menu();
    return nullptr;
  }

  QApplication& app = desk::test_app();
  bool document_open = true;
  CommandActions actions{[this] { return document_open ? with_document() : without_document(); }};
};

TEST_F(CommandUi, EveryMenuCommandSitsAtItsPathAndRunsFromThere) {
  QMenuBar bar;
  actions.fill_menu_bar(&bar);
  QSignalSpy spy(&actions, &CommandActions::commandRun);
  std::vector<int> expected;
  for (const CommandInfo& info : command_table()) {
    if (info.menu.empty()) continue;
    QList<QAction*> items = bar.actions();
    QMenu* menu = nullptr;
    for (const QString& title : qs(info.menu).split('/')) {
      menu = submenu(items, title);
      ASSERT_NE(menu, nullptr) << info.name << " has no menu " << title.toStdString();
      items = menu->actions();
    }
    QAction* item = nullptr;
    for (QAction* a : items)
      if (!a->isSeparator() && a->data().toInt() == info.id) item = a;
    ASSERT_NE(item, nullptr) << info.name;
    EXPECT_EQ(item->icon().isNull(), info.image.empty()) << info.name;
    item->setEnabled(true);
    item->trigger();
    expected.push_back(info.id);
  }
  EXPECT_EQ(runs(spy), expected);

  // Groups are set apart: Save, Page Setup, Send, the recent files and Exit each start one.
  QMenu* file = submenu(bar.actions(), "&File");
  QStringList after_separator;
  const QList<QAction*> items = file->actions();
  for (qsizetype i = 1; i < items.size(); ++i)
    if (items[i - 1]->isSeparator()) after_separator << items[i]->objectName();
  EXPECT_EQ(after_separator, (QStringList{"ID_FILE_SAVE", "ID_FILE_PAGE_SETUP", "ID_FILE_SEND_MAIL", "ID_FILE_MRU_FILE1",
                                             "ID_APP_EXIT"}));
}

// A key pressed in an open menu opens or runs its entry at once only when no other entry of that
// menu has the same mnemonic (Controls and Text Band shared "n"): none do in the menu bar, its
// menus and their submenus, in the texts the rules give with a document and without one.
TEST_F(CommandUi, NoTwoEntriesOfAnyMenuShareTheirMnemonic) {
  QMenuBar bar;
  actions.fill_menu_bar(&bar);
  for (const bool open : {true, false}) {
    document_open = open;
    actions.update_states();
    int submenus = 0;
    EXPECT_EQ(mnemonic_clashes(QStringLiteral("menu bar"), bar.actions(), &submenus), std::vector<std::string>{})
        << (open ? "with a document" : "without one");
    EXPECT_GE(submenus, 20);  // the bar's menus and their submenus
  }
}

// A context menu is assembled from a region's entries, the table's commands and a component's
// popup: the first entry with a letter keeps it, a later one and one without a letter move to a
// free letter of their text.
TEST(SettleMnemonics, LaterEntriesOfAClashMoveToAFreeLetterOfTheirOwn) {
  desk::test_app();
  const struct {
    std::vector<std::string> texts, settled;
  } cases[] = {
      {{"&Delete", "Align Regions &Down", "&Disable Evaluation"}, {"&Delete", "&Align Regions Down", "D&isable Evaluation"}},
      {{"&Add", "&Another", "&Bake"}, {"&Add", "A&nother", "&Bake"}},  // a later entry's own letter is kept
      {{"&Save", "&Save && Close"}, {"&Save", "S&ave && Close"}},
      {{"&Ab", "&Ba", "&A"}, {"&Ab", "&Ba", "A"}},  // no letter left: none
      {{"Cut", "Copy", "&Paste"}, {"&Cut", "C&opy", "&Paste"}},  // entries without one take a free one
  };
  for (const auto& c : cases) {
    QMenu menu;
    for (const std::string& t : c.texts) menu.addAction(QString::fromStdString(t));
    menu.insertSeparator(menu.actions().back());
    settle_mnemonics(menu);
    std::vector<std::string> texts;
    for (QAction* a : menu.actions())
      if (!a->isSeparator()) texts.push_back(a->text().toStdString());
    EXPECT_EQ(texts, c.settled) << c.texts.front();
  }
  // Hidden entries claim nothing; submenus are settled on their own.
  QMenu menu;
  menu.addAction("&Refresh")->setVisible(false);
  QMenu* sub = menu.addMenu("&Regions");
  sub->addAction("&Lock");
  sub->addAction("&Lower");
  settle_mnemonics(menu);
  EXPECT_EQ(menu.actions()[1]->text(), "&Regions");
  EXPECT_EQ(sub->actions()[1]->text(), "L&ower");
}

// A component's Copy, Paste and Properties before the worksheet's: the worksheet's are left out,
// with the separator they leave doubled.
TEST(SettleMnemonics, EntriesShownTwiceAreLeftOut) {
  desk::test_app();
  QMenu menu;
  for (const char* t : {"&Copy", "Paste", "Properties...", "", "Cu&t", "C&opy", "&Paste", "", "Prope&rties...", ""})
    if (*t == '\0') menu.addSeparator();
    else menu.addAction(QString::fromLatin1(t));
  drop_repeated_entries(menu);
  std::vector<std::string> texts;
  for (QAction* a : menu.actions()) texts.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  EXPECT_EQ(texts, (std::vector<std::string>{"&Copy", "Paste", "Properties...", "-", "Cu&t"}));
}

TEST_F(CommandUi, EveryShortcutIsDistinctAndRunsItsCommand) {
  QWidget window;
  show_bound(window);
  QSignalSpy spy(&actions, &CommandActions::commandRun);
  std::map<QKeySequence, std::string_view> seen;
  std::vector<int> expected;
  for (const CommandInfo& info : command_table()) {
    if (info.shortcut.empty()) continue;
    const QKeySequence keys(qs(info.shortcut), QKeySequence::PortableText);
    ASSERT_FALSE(keys.isEmpty()) << info.name;
    EXPECT_TRUE(seen.emplace(keys, info.name).second) << info.name << " shares its key";
    actions.action(info.id)->setEnabled(true);
    QTest::keySequence(&window, keys);
    expected.push_back(info.id);
  }
  EXPECT_EQ(runs(spy), expected);
}

// Keys of commands greyed while a calculation runs (Ctrl+Y while an Undo's calculation runs,
// then Ctrl+Z) are kept and run in the order typed once the calculation has ended; keys no
// command has go on to the window.
TEST_F(CommandUi, KeysOfCommandsGreyedByACalculationRunWhenItEnds) {
  QWidget window;
  show_bound(window);
  QSignalSpy spy(&actions, &CommandActions::commandRun);
  begin_busy();
  actions.update_states();
  ASSERT_FALSE(actions.action("ID_EDIT_REDO")->isEnabled());
  QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(&window, Qt::Key_J, Qt::ControlModifier);
  EXPECT_TRUE(runs(spy).empty()) << "a command ran while the calculation ran";
  EXPECT_EQ(actions.waiting_commands(), (std::vector<int>{57644, 57643}));
  end_busy();
  ASSERT_TRUE(QTest::qWaitFor([&] { return spy.size() >= 2; })) << "the keys typed meanwhile were lost";
  EXPECT_EQ(runs(spy), (std::vector<int>{57644, 57643}));
  EXPECT_TRUE(actions.waiting_commands().empty());
}

// The own set moves the file and clipboard commands to function keys: no key is shared, each
// runs its command, and the standard set brings the table's keys back.
TEST_F(CommandUi, TheOwnShortcutSetIsDistinctRunsItsCommandsAndSwitchesBack) {
  QWidget window;
  actions.use_shortcut_set(ShortcutSet::own);
  show_bound(window);
  QSignalSpy spy(&actions, &CommandActions::commandRun);
  std::map<QKeySequence, std::string_view> seen;
  std::vector<int> expected;
  for (const CommandInfo& info : command_table()) {
    const std::string_view key = command_shortcut(info, ShortcutSet::own);
    EXPECT_EQ(actions.action(info.id)->shortcut(), key.empty() ? QKeySequence() : QKeySequence(qs(key), QKeySequence::PortableText));
    if (key.empty()) continue;
    const QKeySequence keys(qs(key), QKeySequence::PortableText);
    ASSERT_FALSE(keys.isEmpty()) << info.name;
    EXPECT_TRUE(seen.emplace(keys, info.name).second) << info.name << " shares its key";
    actions.action(info.id)->setEnabled(true);
    QTest::keySequence(&window, keys);
    expected.push_back(info.id);
  }
  EXPECT_EQ(runs(spy), expected);
  const struct {
    std::string_view name, own, standard;
  } cases[] = {{"ID_FILE_OPEN", "F5", "Ctrl+O"},
               {"ID_EDIT_PASTE", "Shift+Ins", "Ctrl+V"},
               {"ID_EDIT_UNDO", "Alt+Backspace", "Ctrl+Z"},
               {"IDM_CALCSCREEN", "F9", "F9"}};
  for (const auto& c : cases) {
    EXPECT_EQ(actions.action(c.name)->shortcut(), QKeySequence(qs(c.own), QKeySequence::PortableText)) << c.name;
  }
  actions.use_shortcut_set(ShortcutSet::standard);
  EXPECT_EQ(actions.shortcut_set(), ShortcutSet::standard);
  for (const auto& c : cases)
    EXPECT_EQ(actions.action(c.name)->shortcut(), QKeySequence(qs(c.standard), QKeySequence::PortableText)) << c.name;
  EXPECT_EQ(shortcut_set_of(0), ShortcutSet::own);
  EXPECT_EQ(shortcut_set_of(1), ShortcutSet::standard);
  EXPECT_EQ(shortcut_set_of(7), ShortcutSet::standard);
}

TEST_F(CommandUi, IdentifiersFindTheActionsThatRunTheCommands) {
  add(100);
  add(200);
  for (const CommandInfo& info : command_table()) {
    QAction* a = actions.action(info.name);
    ASSERT_NE(a, nullptr) << info.name;
    EXPECT_EQ(a, actions.action(info.id));
    EXPECT_EQ(a->objectName(), qs(info.name));
  }
  EXPECT_EQ(actions.action("IDM_NO_SUCH"), nullptr);
  EXPECT_TRUE(actions.trigger(find_command("IDM_SELECT_ALL")->id));
  EXPECT_NE(core().first_marked(), nullptr);
}

TEST_F(CommandUi, StatesFollowTheRulesWhenUpdatedAndWhenAMenuOpens) {
  target.recent = {"a.tsd"};
  QMenuBar bar;
  actions.fill_menu_bar(&bar);
  QAction* save = actions.action(57603);
  document_open = false;
  actions.update_states();
  EXPECT_FALSE(save->isEnabled());
  EXPECT_EQ(actions.action(57616)->text(), "&1 a.tsd");
  EXPECT_FALSE(actions.action(57617)->isVisible()) << "entries beyond the list are hidden";
  EXPECT_TRUE(actions.action(57616)->isVisible());

  document_open = true;
  QMenu* file = submenu(bar.actions(), "&File");
  ASSERT_NE(file, nullptr);
  Q_EMIT file->aboutToShow();
  EXPECT_TRUE(save->isEnabled());
  EXPECT_TRUE(actions.action(505)->isChecked());

  begin_busy();
  actions.update_states();
  EXPECT_FALSE(save->isEnabled());
  EXPECT_TRUE(actions.action("IDM_INTERRUPT")->isEnabled());
  end_busy();
}

TEST_F(CommandUi, ContextMenuWalkLeavesRegionItemsAlone) {
  QMenu menu;
  const auto item = [](QMenu& m, int id) {
    QAction* a = m.addAction(QString::number(id));
    a->setData(id);
    a->setEnabled(false);
    return a;
  };
  QAction* region_item = item(menu, 12050);
  QAction* below = item(menu, 11999);
  QAction* above = item(menu, 12101);
  QAction* verb = item(menu, 57872);
  QMenu* sub = menu.addMenu("Align");
  QAction* align = item(*sub, 502);
  align->setEnabled(true);
  QAction* automatic = item(*sub, 505);

  update_context_menu(&menu, with_document());
  EXPECT_FALSE(region_item->isEnabled());
  EXPECT_TRUE(below->isEnabled());
  EXPECT_TRUE(above->isEnabled());
  EXPECT_TRUE(verb->isEnabled());
  EXPECT_FALSE(align->isEnabled()) << "greyed without two marked regions, in a submenu";
  EXPECT_TRUE(automatic->isEnabled());
  EXPECT_TRUE(automatic->isChecked());

  EXPECT_FALSE(context_menu_greyed(57880, without_document())) << "object verbs are never greyed";
}

// Without a document the context menu's Delete is not greyed, the menu bar's is: while the
// context menu shows, the idle update leaves its items as the context rules set them.
TEST_F(CommandUi, IdleUpdatesWaitWhileAContextMenuShows) {
  document_open = false;
  const int ids[] = {525};
  std::unique_ptr<QMenu> menu(actions.context_menu(ids, nullptr));
  QAction* remove = actions.action(525);
  actions.set_update_interval(5);
  QSignalSpy updates(&actions, &CommandActions::statesUpdated);
  Q_EMIT menu->aboutToShow();
  EXPECT_TRUE(remove->isEnabled());
  // Six turns of a timer as fast as the update interval: none of them updates the states.
  QTimer beat;
  QSignalSpy beats(&beat, &QTimer::timeout);
  beat.start(5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return beats.count() >= 6; }));
  EXPECT_EQ(updates.count(), 0);
  EXPECT_TRUE(remove->isEnabled());
  Q_EMIT menu->aboutToHide();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !remove->isEnabled(); }));
}

TEST_F(CommandUi, ContextMenusAreBuiltFromIds) {
  const int ids[] = {587, 0, 525, 1};
  std::unique_ptr<QMenu> menu(actions.context_menu(ids, nullptr));
  const QList<QAction*> items = menu->actions();
  ASSERT_EQ(items.size(), 3) << "an unknown id is left out";
  EXPECT_EQ(items[0], actions.action(587));
  EXPECT_TRUE(items[1]->isSeparator());
  EXPECT_FALSE(items[2]->isEnabled()) << "Delete without anything to delete";
}

}  // namespace
}  // namespace desk::testing
