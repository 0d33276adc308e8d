// What the commands do: application commands reach the target, view commands the worksheet,
// a failing command reports itself and leaves the worksheet usable.
#include <stdexcept>

#include "command_fixture.h"

namespace desk::testing {
namespace {

using Handlers = CommandFixture;

TEST_F(Handlers, ApplicationCommandsCallTheTarget) {
  target.windows = 1;
  const struct {
    int id;
    const char* call;
  } cases[] = {
      {57600, "new"},          {15004, "new from template"}, {57601, "open"},         {15062, "open url"},
      {57602, "close"},        {57603, "save"},              {57604, "save as"},      {40012, "export web page"},
      {15060, "export pdf"},   {57609, "print preview"},     {57607, "print"},        {57665, "exit"},
      {15001, "preferences"},  {57650, "cascade"},           {57651, "tile horizontal"},
      {57652, "tile vertical"}, {57670, "help"},             {15000, "tip"},          {57664, "about"},
  };
  for (const auto& row : cases) {
    target.calls.clear();
    CommandContext c = with_document();
    EXPECT_TRUE(run_command(row.id, c)) << row.call;
    EXPECT_EQ(target.calls, std::vector<std::string>{row.call}) << row.id;
  }
}

// Bring to front and send to back move the current region above or below every other one.
TEST_F(Handlers, LayerCommandsMoveTheCurrentRegion) {
  docRegion* a = add(100);
  docRegion* b = add(200);
  CommandContext c = with_document();
  core().set_current_region(nullptr);
  EXPECT_FALSE(enabled(334, c));
  EXPECT_FALSE(enabled(335, c));
  EXPECT_FALSE(run_command(334, c));
  core().set_current_region(a);
  ASSERT_TRUE(enabled(334, c));
  EXPECT_TRUE(run_command(334, c));
  EXPECT_GT(a->layer(), b->layer());
  EXPECT_TRUE(run_command(335, c));
  EXPECT_LT(a->layer(), b->layer());
}

TEST_F(Handlers, PageSetupRunsTheDocumentsDialog) {
  CommandContext c = with_document();
  run_command(57605, c);
  EXPECT_EQ(host.page_setups, 1);
}

TEST_F(Handlers, SelectAllAndDeleteWorkOnTheWorksheet) {
  add(100);
  add(200);
  CommandContext c = with_document();
  EXPECT_TRUE(run_command(587, c));
  EXPECT_NE(core().first_marked(), nullptr);
  EXPECT_TRUE(command_state(525, c).enabled);
  EXPECT_TRUE(run_command(525, c));
  EXPECT_EQ(core().first_region(), nullptr);
  EXPECT_FALSE(command_state(587, c).enabled) << "nothing left to select";
}

TEST_F(Handlers, ZoomTakesTheDialogsAnswer) {
  CommandContext c = with_document();
  target.zoom_answer = std::nullopt;
  EXPECT_FALSE(run_command(617, c));
  EXPECT_EQ(view.zoom(), 100);
  target.zoom_answer = 150;
  EXPECT_TRUE(run_command(617, c));
  EXPECT_EQ(view.zoom(), 150);
  EXPECT_EQ(target.calls.back(), "ask zoom 100");
  target.zoom_answer = 0;
  EXPECT_FALSE(run_command(617, c));
  EXPECT_EQ(view.zoom(), 150) << "a zoom of 0 changes nothing";
}

TEST_F(Handlers, ColorDialogsDefaultsAndCancel) {
  CommandContext c = with_document();
  core().set_local_background_color({10, 20, 30});
  target.color_answer = -1;  // the dialog's default choice
  EXPECT_TRUE(run_command(506, c));
  EXPECT_EQ(core().get_local_background_color(), tsryRGBcolor(255, 255, 255));
  target.color_answer = 0x102030;
  EXPECT_TRUE(run_command(506, c));
  EXPECT_EQ(core().get_local_background_color(), tsryRGBcolor(0x10, 0x20, 0x30));

  const tsryRGBcolor before = core().get_region_hilight_color();
  target.color_answer = std::nullopt;
  EXPECT_FALSE(run_command(551, c));
  EXPECT_EQ(core().get_region_hilight_color(), before) << "Cancel changes nothing";
  target.color_answer = 0x00FF00;
  EXPECT_TRUE(run_command(551, c));
  EXPECT_EQ(core().get_region_hilight_color(), tsryRGBcolor(0, 255, 0));
}

TEST_F(Handlers, AutomaticCalculationToggles) {
  CommandContext c = with_document();
  EXPECT_FALSE(core().get_inhibit());
  EXPECT_TRUE(run_command(505, c));
  EXPECT_TRUE(core().get_inhibit());
  EXPECT_TRUE(run_command(505, c));
  EXPECT_FALSE(core().get_inhibit());
}

TEST_F(Handlers, TextRegionNeedsFullZoomAndStartsAtTheCursor) {
  core().go_into_limbo();
  core().set_cursor({40, 200});
  CommandContext c = with_document();
  view.set_zoom(99);
  EXPECT_FALSE(command_state(606, c).enabled);
  view.set_zoom(100);
  ASSERT_TRUE(command_state(606, c).enabled);
  EXPECT_TRUE(command_state(605, c).enabled) << "a math region is made at the crosshair";
  EXPECT_TRUE(run_command(606, c));
  EXPECT_EQ(core().region_type(), RK_TEXT);
  EXPECT_TRUE(command_state(605, c).enabled);
  EXPECT_FALSE(command_state(606, c).enabled) << "no longer in free space";
}

TEST_F(Handlers, ProtectWithoutPasswordIsLiftedWithoutADialog) {
  CommandContext c = with_document();
  EXPECT_EQ(command_state(646, c).text, "Protect &Worksheet...");
  EXPECT_FALSE(run_command(646, c));
  EXPECT_EQ(target.calls, std::vector<std::string>{"protect dialog"});

  core().put_protected(2);
  EXPECT_EQ(command_state(646, c).text, "Unprotect &Worksheet...");
  target.calls.clear();
  EXPECT_TRUE(run_command(646, c));
  EXPECT_EQ(core().get_protected(), 0);
  EXPECT_TRUE(target.calls.empty());
  EXPECT_TRUE(doc.IsModified());

  core().put_protected(2);
  core().set_protect_password("secret");
  EXPECT_FALSE(run_command(646, c)) << "Cancel in the Unprotect dialog";
  EXPECT_EQ(target.calls, std::vector<std::string>{"unprotect dialog"});
  EXPECT_EQ(core().get_protected(), 2);
}

TEST_F(Handlers, ShowLabelNamesTheRegionAndItsPlace) {
  add(100);
  docRegion* second = add(200);
  CommandContext c = with_document();
  core().go_into_limbo();
  EXPECT_FALSE(run_command(5800, c)) << "nothing in free space";
  core().enter_region(second);
  EXPECT_TRUE(run_command(5800, c));
  ASSERT_EQ(target.status.size(), 1u);
  EXPECT_EQ(target.status[0], "Region label is:" + std::to_string(second->get_region_tag()) + " ,Region count:1");
}

TEST_F(Handlers, ShiftSpaceOutsideTextDoesNothing) {
  CommandContext c = with_document();
  EXPECT_FALSE(run_command(197, c));
}

// A target whose dialog fails: the failure is one message box, and the next command works.
class ThrowingTarget : public FakeTarget {
 public:
  std::optional<std::string> ask_include_file(bool) override { throw std::runtime_error("disk gone"); }
};

TEST_F(Handlers, FailingCommandShowsOneMessageAndLeavesTheWorksheetWorking) {
  add(100);
  core().go_into_limbo();
  core().set_cursor({10, 300});
  ThrowingTarget failing;
  CommandContext c{&doc, &view, &failing};
  EXPECT_FALSE(run_command(552, c));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].find("disk gone"), std::string::npos);
  EXPECT_TRUE(run_command(587, c));
  EXPECT_NE(core().first_marked(), nullptr);
}

TEST_F(Handlers, CommandsWithoutTheirObjectDoNotAct) {
  CommandContext no_target{&doc, &view, nullptr};
  EXPECT_FALSE(run_command(57600, no_target));
  EXPECT_FALSE(run_command(617, no_target));
  CommandContext no_view{&doc, nullptr, &target};
  EXPECT_FALSE(run_command(587, no_view));
}

}  // namespace
}  // namespace desk::testing
