// The command table's enabling rules in the states that matter: no document, a protected
// worksheet, a running calculation, marked regions.
#include <set>

#include "command_fixture.h"

namespace desk::testing {
namespace {

using Rules = CommandFixture;

TEST_F(Rules, TableRowsAreDistinctAndFoundByIdAndName) {
  std::set<int> ids;
  std::set<std::string_view> names;
  for (const CommandInfo& info : command_table()) {
    EXPECT_TRUE(ids.insert(info.id).second) << info.id;
    EXPECT_TRUE(names.insert(info.name).second) << info.name;
    EXPECT_NE(info.rule, nullptr) << info.name;
    EXPECT_NE(info.handler, nullptr) << info.name;
    EXPECT_EQ(find_command(info.id), &info);
    EXPECT_EQ(find_command(info.name), &info);
  }
  EXPECT_EQ(find_command(1), nullptr);
  EXPECT_EQ(find_command("IDM_NO_SUCH"), nullptr);
  CommandContext c = with_document();
  EXPECT_FALSE(command_state(1, c).enabled);
  EXPECT_FALSE(run_command(1, c));
}

TEST_F(Rules, WithoutDocumentOnlyApplicationCommandsAreEnabled) {
  const CommandContext c = without_document();
  for (const CommandInfo& info : command_table()) {
    if (info.scope != CommandScope::Application) {
      EXPECT_FALSE(enabled(info.id, c)) << info.name;
    }
  }
  for (const char* name : {"ID_FILE_NEW", "ID_FILE_OPEN", "ID_FILE_OPEN_URL", "ID_APP_EXIT", "ID_APP_ABOUT",
                           "ID_VIEW_PREFERENCES", "ID_HELP", "ID_VIEW_TOOLBAR"})
    EXPECT_TRUE(enabled(find_command(name)->id, c)) << name;
  for (const char* name : {"ID_WINDOW_CASCADE", "ID_WINDOW_TILE_HORZ", "ID_FILE_MRU_FILE1", "IDM_INTERRUPT"})
    EXPECT_FALSE(enabled(find_command(name)->id, c)) << name;
  target.windows = 2;
  EXPECT_TRUE(enabled(57650, c));
}

// While a calculation runs, the menus leave only what cannot disturb it.
TEST_F(Rules, CalculatingDisablesAllButInterruptExitBarsAndWindows) {
  add(100);
  add(200);
  core().set_marked_run(core().first_region(), core().last_region());
  target.windows = 1;
  target.recent = {"a.tsd"};
  const CommandContext c = with_document();
  EXPECT_TRUE(enabled(587, c));
  EXPECT_FALSE(enabled(15063, c));

  begin_busy();
  const std::set<std::string_view> allowed = {"IDM_INTERRUPT",       "ID_APP_EXIT",         "ID_VIEW_TOOLBAR",
                                              "ID_VIEW_FORMATBAR",   "ID_VIEW_STATUS_BAR",  "ID_WINDOW_CASCADE", "ID_VIEW_MATH_TOOLBAR",
                                              "ID_WINDOW_TILE_HORZ", "ID_WINDOW_TILE_VERT", "ID_NEXT_WINDOW", "ID_PREV_WINDOW",
                                              // the math palettes' show-or-hide commands
                                              "ID_VIEW_CALCULATOR_PALETTE", "ID_VIEW_CALCULUS_PALETTE",
                                              "ID_VIEW_EVALUATION_PALETTE", "ID_VIEW_GRAPH_PALETTE",
                                              "ID_VIEW_MATRIX_PALETTE", "ID_VIEW_PROGRAMMING_PALETTE",
                                              "ID_VIEW_GREEK_PALETTE", "ID_VIEW_SYMBOLIC_PALETTE",
                                              "ID_VIEW_MODIFIER_PALETTE"};
  for (const CommandInfo& info : command_table())
    EXPECT_EQ(enabled(info.id, c), allowed.count(info.name) != 0) << info.name;

  CommandContext run = with_document();
  EXPECT_FALSE(run_command(587, run)) << "a disabled command does not run";
  EXPECT_EQ(interrupt_requested(), 0);
  EXPECT_TRUE(run_command(15063, run));
  EXPECT_NE(interrupt_requested(), 0);
  end_busy();
}

// Protection levels: 1 keeps layout commands, 2 and 3 take more away.
// The Window menu: one numbered entry per open window (up to nine), the active one checked, a
// title's ampersand shown as one; More Windows... past nine; each entry activates its window.
TEST_F(Rules, WindowListShowsEveryOpenWindowByNumber) {
  CommandContext c = with_document();
  const int first = find_command("ID_WINDOW_1")->id;
  const int more = find_command("ID_WINDOW_MORE")->id;
  EXPECT_FALSE(command_state(first, c).visible) << "no windows, no entries";
  target.titles = {"Beam", "Loads & Moments", "Beam:2"};
  target.windows = 3;
  target.active = 1;
  const struct {
    int entry;
    bool visible;
    std::string text;
    int checked;
  } cases[] = {{0, true, "&1 Beam", 0}, {1, true, "&2 Loads && Moments", 1}, {2, true, "&3 Beam:2", 0}, {3, false, "", -1}};
  for (const auto& k : cases) {
    const CommandState s = command_state(first + k.entry, c);
    EXPECT_EQ(s.visible, k.visible) << k.entry;
    EXPECT_EQ(s.text, k.text) << k.entry;
    EXPECT_EQ(s.checked, k.checked) << k.entry;
  }
  EXPECT_FALSE(command_state(more, c).visible);
  EXPECT_TRUE(run_command(first + 2, c));
  EXPECT_TRUE(run_command(find_command("ID_NEXT_WINDOW")->id, c));
  EXPECT_TRUE(run_command(find_command("ID_WINDOW_NEW")->id, c));
  EXPECT_EQ(target.calls, (std::vector<std::string>{"activate 2", "next window", "new window"}));
  target.titles.assign(10, "w");
  EXPECT_TRUE(command_state(first + 8, c).visible);
  EXPECT_TRUE(command_state(more, c).visible);
  EXPECT_TRUE(run_command(more, c));
  EXPECT_EQ(target.calls.back(), "more windows");
}

TEST_F(Rules, ProtectionLevelsGreyEditing) {
  add(100);
  add(200);
  core().set_marked_run(core().first_region(), core().last_region());
  core().go_into_limbo();
  core().set_cursor({10, 300});
  const struct {
    const char* name;
    bool at[4];  // enabled at levels 0..3
  } cases[] = {
      {"IDM_SELECT_ALL", {true, true, true, false}},
      {"IDM_SEPARATE", {true, true, false, false}},
      {"IDM_ALIGNHORZ", {true, true, false, false}},
      {"IDM_BCKCOLOR", {true, true, false, false}},
      {"IDM_HILITECOLOR", {true, true, false, false}},
      {"IDM_DERIVE_OPTIONS", {true, true, false, false}},
      {"IDM_FORMAT_TABS", {true, true, false, false}},
      {"ID_FILE_SAVE", {true, true, true, true}},
      {"ID_FILE_PRINT", {true, true, true, true}},
      {"ID_FILE_SEND_MAIL", {true, true, true, true}},
  };
  for (int level = 0; level <= 3; ++level) {
    core().put_protected(level);
    for (const auto& row : cases)
      EXPECT_EQ(enabled(find_command(row.name)->id, with_document()), row.at[level]) << row.name << " level " << level;
  }
}

TEST_F(Rules, FreeSpaceInsertionsNeedAnUnmarkedUnprotectedCursor) {
  add(100);
  core().go_into_limbo();
  core().set_cursor({10, 300});
  const CommandContext c = with_document();
  EXPECT_TRUE(enabled(622, c));   // page break
  EXPECT_TRUE(enabled(552, c));   // include
  EXPECT_TRUE(enabled(592, c));   // area
  core().set_marked_run(core().first_region(), core().first_region());
  EXPECT_FALSE(enabled(622, c));
  EXPECT_FALSE(enabled(552, c));
  EXPECT_FALSE(enabled(592, c));
  core().set_marked_run(nullptr, nullptr);
  core().put_protected(1);
  EXPECT_TRUE(enabled(622, c));
  EXPECT_TRUE(enabled(552, c));
  core().put_protected(2);
  EXPECT_FALSE(enabled(622, c));
  EXPECT_FALSE(enabled(552, c));
  EXPECT_FALSE(enabled(592, c));
}

// Send needs a worksheet, in the menu bar and in a context menu.
TEST_F(Rules, SendMailNeedsAWorksheet) {
  EXPECT_TRUE(enabled(57612, with_document()));
  EXPECT_FALSE(context_menu_greyed(57612, with_document()));
  EXPECT_FALSE(enabled(57612, without_document()));
  EXPECT_TRUE(context_menu_greyed(57612, without_document()));
}

// Alignment needs two different marked regions.
TEST_F(Rules, AlignNeedsTwoMarkedRegions) {
  docRegion* first = add(100);
  docRegion* second = add(200);
  const CommandContext c = with_document();
  EXPECT_FALSE(enabled(140, c));
  core().set_marked_run(first, first);
  EXPECT_FALSE(enabled(140, c));
  EXPECT_TRUE(context_menu_greyed(502, c));
  core().set_marked_run(first, second);
  EXPECT_TRUE(enabled(140, c));
  EXPECT_TRUE(enabled(502, c));
  EXPECT_FALSE(context_menu_greyed(502, c));
}

// An area needs room below the free cursor: an area 50 units lower greys it.
TEST_F(Rules, InsertAreaLooksBelowTheCursor) {
  add(100);
  core().go_into_limbo();
  core().set_cursor({10, 400});
  const CommandContext c = with_document();
  EXPECT_TRUE(enabled(592, c));
  core().locked_areas().add_area({0, 450}, {300, 470});
  EXPECT_FALSE(enabled(592, c));
  core().set_cursor({10, 300});
  EXPECT_TRUE(enabled(592, c));
}

TEST_F(Rules, RecentFilesShowTheirNames) {
  target.recent = {"/w/a.tsd", "/w/b.tsd"};
  CommandContext c = without_document();
  const CommandState second = command_state(57617, c);
  EXPECT_TRUE(second.enabled);
  EXPECT_EQ(second.text, "&2 /w/b.tsd");
  EXPECT_FALSE(enabled(57618, c));
  EXPECT_TRUE(run_command(57617, c));
  EXPECT_FALSE(run_command(57618, c));
  EXPECT_EQ(target.calls, std::vector<std::string>{"recent 1"});
}

TEST_F(Rules, CheckMarksFollowTheDocumentAndTheBars) {
  CommandContext c = with_document();
  EXPECT_EQ(command_state(505, c).checked, 1);  // automatic calculation
  core().tsMANUAL_CMD();
  EXPECT_EQ(command_state(505, c).checked, 0);
  EXPECT_EQ(context_menu_check(505, c), 0);
  EXPECT_EQ(context_menu_check(587, c), -1) << "a command the check query does not know";
  EXPECT_EQ(command_state(59392, c).checked, 0);
  EXPECT_TRUE(run_command(59392, c));
  EXPECT_EQ(command_state(59392, c).checked, 1);
}

}  // namespace
}  // namespace desk::testing
