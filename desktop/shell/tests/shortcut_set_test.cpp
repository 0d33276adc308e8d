// The keyboard-shortcut set of the program window: the stored preference at start, the switch
// the preferences make, keys that run their commands in the window, and the resource-centre
// windows told of each switch.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <vector>

#include "desktop/command_ui.h"
#include "desktop/document_manager.h"
#include "desktop/resource_center_command.h"
#include "shell_fixture.h"
#include "desktop/scoped_registration.h"

namespace {

using ShellShortcutSets = ShellFixture;

QKeySequence key_of(const char* text) { return QKeySequence(QString::fromUtf8(text), QKeySequence::PortableText); }

TEST_F(ShellShortcutSets, StoredSetAppliesAtStartAndSwitchesWithTheResourceCentre) {
  profile_.write_int("Preferences", "WinKeys", 0);
  start();
  std::vector<int> switched;
  const desk::testing::ScopedRegistration recording([&switched](desk::ProgramRegistry& r) {
    r.switch_resource_center_shortcuts = [&switched](int set) { switched.push_back(set); };
  });
  EXPECT_EQ(frame().win_keys(), 0);
  desk::CommandActions& actions = frame().actions();
  EXPECT_EQ(actions.action("ID_FILE_OPEN")->shortcut(), key_of("F5"));
  EXPECT_EQ(actions.action("ID_EDIT_COPY")->shortcut(), key_of("Ctrl+Ins"));
  EXPECT_EQ(actions.action("IDM_CALCSCREEN")->shortcut(), key_of("F9"));

  // The own set's New key reaches the window's command; the table's key for it is no key of
  // the own set. (New is enabled whenever no calculation runs: the keys do not race the
  // commands' state updates.)
  frame().show();
  frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
  std::vector<int> ran;
  QObject::connect(&actions, &desk::CommandActions::commandRun, &frame(), [&ran](int id, bool) { ran.push_back(id); });
  const size_t open_before = docs().documents().size();
  QTest::keySequence(&frame(), key_of("F7"));
  QTest::keySequence(&frame(), key_of("Ctrl+N"));  // not a key of the own set
  EXPECT_EQ(ran, std::vector<int>{57600});
  EXPECT_EQ(docs().documents().size(), open_before + 1);

  frame().set_win_keys(1);
  EXPECT_EQ(actions.action("ID_FILE_OPEN")->shortcut(), key_of("Ctrl+O"));
  EXPECT_EQ(actions.action("ID_EDIT_COPY")->shortcut(), key_of("Ctrl+C"));
  frame().set_win_keys(0);
  EXPECT_EQ(switched, (std::vector<int>{1, 0}));
}

TEST_F(ShellShortcutSets, WithoutAStoredSetTheStandardSetHolds) {
  start();
  EXPECT_EQ(frame().win_keys(), 1);
  EXPECT_EQ(frame().actions().action("ID_EDIT_PASTE")->shortcut(), key_of("Ctrl+V"));
}

}  // namespace
