// Every command of the command table is reachable in the program's window: from its menu item
// (the menu path of the table leads to the command's one action), from its key (pressed in the
// worksheet view, the key reaches that action and no other), and from its identifier.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QTest>

#include <string>

#include "desktop/child_frame.h"
#include "desktop/command_table.h"
#include "desktop/command_ui.h"
#include "desktop/main_frame.h"
#include "desktop/tessary_view.h"
#include "e2e_support.h"
#include "sheetcore/tessary_doc.h"

namespace e2e {
namespace {

QString text_of(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The menu at a table path ("F&ormat/&Text") in the bar, or null.
QMenu* menu_at(QMenuBar& bar, std::string_view path) {
  QList<QAction*> items = bar.actions();
  QMenu* menu = nullptr;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const QString title = text_of(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    menu = nullptr;
    for (QAction* a : items)
      if (a->menu() != nullptr && a->text() == title) menu = a->menu();
    if (menu == nullptr) return nullptr;
    items = menu->actions();
  }
  return menu;
}

// Takes the key shortcuts that reach an action, without running its command.
class ShortcutProbe : public QObject {
 public:
  explicit ShortcutProbe(QAction* action) : action_(action) { action_->installEventFilter(this); }
  ~ShortcutProbe() override { action_->removeEventFilter(this); }
  int reached = 0;
  bool ambiguous = false;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Shortcut) return false;
    ++reached;
    ambiguous = ambiguous || static_cast<QShortcutEvent*>(e)->isAmbiguous();
    return true;
  }

 private:
  QAction* action_;
};

using CommandReach = ProgramTest;

TEST_F(CommandReach, EveryCommandByMenuKeyAndIdentifier) {
  start();
  ModalGuard guard;
  CTessaryDoc* doc = open(example_sheet("intro").path);
  ASSERT_NE(doc, nullptr);
  CTessaryView* view = view_of(doc);
  ASSERT_NE(view, nullptr);
  view->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }, 2000));
  desk::CommandActions& actions = frame().actions();
  actions.set_update_interval(0);  // the rules would disable what the key test enables
  actions.update_states();          // once, with the worksheet open
  const size_t recent = frame().recent_files().size();

  int in_menus = 0, with_keys = 0;
  for (const desk::CommandInfo& info : desk::command_table()) {
    SCOPED_TRACE(std::string(info.name) + " (" + std::to_string(info.id) + ")");
    // The identifier and the number lead to the same row and the same action.
    const desk::CommandInfo* by_name = desk::find_command(info.name);
    ASSERT_NE(by_name, nullptr);
    EXPECT_EQ(by_name->id, info.id);
    QAction* action = actions.action(info.id);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(actions.action(info.name), action);
    EXPECT_EQ(action->data().toInt(), info.id);

    if (!info.menu.empty()) {
      ++in_menus;
      QMenu* menu = menu_at(*frame().menuBar(), info.menu);
      ASSERT_NE(menu, nullptr) << "no menu " << info.menu;
      EXPECT_TRUE(menu->actions().contains(action)) << "not in " << info.menu;
      // A recent-file entry shows only while the list holds that many files.
      const int recent_index = info.id - 57616;
      // Check In and Check Out show for document-library worksheets only (this one is local).
      const bool library_only = info.id == 40006 || info.id == 40007;
      // The Window menu lists the open windows (entries 0 to 8), More Windows... past nine.
      const int window_entry = info.id - 65280;
      const size_t windows = frame().window_titles().size();
      const bool window_listed = window_entry < 0 || window_entry > 9 ||
                                 (window_entry < 9 ? windows > static_cast<size_t>(window_entry) : windows > 9);
      const bool listed = !library_only && window_listed &&
                          (recent_index < 0 || recent_index > 3 || static_cast<size_t>(recent_index) < recent);
      EXPECT_EQ(action->isVisible(), listed);
    }

    if (!info.shortcut.empty()) {
      ++with_keys;
      const QKeySequence keys(text_of(info.shortcut), QKeySequence::PortableText);
      EXPECT_EQ(action->shortcut(), keys);
      // Whatever the command's state, its key must reach its action alone.
      const bool enabled = action->isEnabled();
      action->setEnabled(true);
      {
        ShortcutProbe probe(action);
        QTest::keySequence(view, keys);
        EXPECT_EQ(probe.reached, 1) << info.shortcut << " pressed in the view did not reach the command";
        EXPECT_FALSE(probe.ambiguous) << info.shortcut << " is bound to more than one action";
      }
      action->setEnabled(enabled);
    }
  }
  EXPECT_GT(in_menus, 40);
  EXPECT_GT(with_keys, 15);
  EXPECT_EQ(guard.closed(), 0);

  // The menus' items take the table's state when their menu opens.
  actions.update_states();
  const desk::CommandContext context = frame().command_context();
  for (const desk::CommandInfo& info : desk::command_table())
    EXPECT_EQ(actions.action(info.id)->isEnabled(), desk::command_state(info.id, context).enabled) << info.name;
}

// One command three ways, each doing its work: File New from the File menu's item, from its key
// in the view, and by identifier.
TEST_F(CommandReach, FileNewRunsTheSameFromEachWay) {
  start();
  CTessaryDoc* doc = open(example_sheet("intro").path);
  ASSERT_NE(doc, nullptr);
  const desk::CommandInfo* file_new = desk::find_command("ID_FILE_NEW");
  ASSERT_NE(file_new, nullptr);
  QMenu* menu = menu_at(*frame().menuBar(), file_new->menu);
  ASSERT_NE(menu, nullptr);
  QAction* item = nullptr;
  for (QAction* a : menu->actions())
    if (a->data().toInt() == file_new->id) item = a;
  ASSERT_NE(item, nullptr);

  int windows = frame().window_count();
  Q_EMIT menu->aboutToShow();
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  EXPECT_EQ(frame().window_count(), ++windows) << "from the menu";

  CTessaryView* view = frame().active_child()->view();
  view->setFocus();
  QTest::keySequence(view, QKeySequence(text_of(file_new->shortcut), QKeySequence::PortableText));
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame().window_count() == windows + 1; }, 2000)) << "from the key";
  ++windows;

  EXPECT_TRUE(frame().run_command(file_new->name));
  EXPECT_EQ(frame().window_count(), windows + 1) << "by identifier";
  EXPECT_TRUE(box_texts().empty());
}

}  // namespace
}  // namespace e2e
