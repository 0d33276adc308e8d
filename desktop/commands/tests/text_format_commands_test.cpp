// The evaluation style and tab stops commands: the window side's dialog, and the Tabs box of the
// application host applied to the worksheet's own stops.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "sheetcore/format_bar.h"
#include "sheetcore/region_kinds.h"

namespace desk::testing {
namespace {

constexpr int kEvalStyle = 527, kFormatTabs = 645, kHyperlink = 501;

using TextFormatCommands = CommandFixture;

TEST_F(TextFormatCommands, EvaluationStyleAsksTheWindowSide) {
  CommandContext c = with_document();
  target.dialog_answer = true;
  EXPECT_TRUE(run_command(kEvalStyle, c));
  target.dialog_answer = false;
  EXPECT_FALSE(run_command(kEvalStyle, c)) << "cancelled";
  EXPECT_EQ(target.calls, (std::vector<std::string>{"evaluation style", "evaluation style"}));
  EXPECT_FALSE(enabled(kEvalStyle, without_document()));
}

class TabsAnsweringHost final : public HeadlessApplicationHost {
 public:
  bool run_tabs_dialog(TabsDialogModel& model) override {
    seen = model;
    if (!answer) return false;
    model.format.tab_count = 2;
    model.format.tabs[0] = 720;
    model.format.tabs[1] = 2880;
    model.kinds = {1, 0};
    model.format.mask = 0x10;
    return true;
  }
  bool answer = true;
  TabsDialogModel seen;
};

TEST_F(TextFormatCommands, TabsEditTheWorksheetStopsThroughTheHost) {
  TabsAnsweringHost tabs;
  ScopedApplicationHost over{tabs};
  core().default_tab_stops() = {{96, 0}};
  core().SetRulerUnits(1);
  CommandContext c = with_document();
  ASSERT_TRUE(run_command(kFormatTabs, c));
  EXPECT_TRUE(tabs.seen.document_default) << "free space: the worksheet's stops with their kinds";
  EXPECT_EQ(tabs.seen.ruler_units, 1);
  ASSERT_EQ(tabs.seen.format.tab_count, 1);
  EXPECT_EQ(tabs.seen.format.tabs[0], 1440);
  ASSERT_EQ(core().default_tab_stops().size(), 2u);
  EXPECT_EQ(core().default_tab_stops()[0].position, 48);
  EXPECT_NE(core().default_tab_stops()[0].kind, 0);
  tabs.answer = false;
  EXPECT_FALSE(run_command(kFormatTabs, c)) << "cancelled";
  EXPECT_EQ(core().default_tab_stops().size(), 2u);
}

TEST_F(TextFormatCommands, HyperlinkNeedsARegionOfAnEditableWorksheet) {
  CommandContext c = with_document();
  EXPECT_FALSE(enabled(kHyperlink, c)) << "free space";
  core().set_current_region(add(100));
  EXPECT_TRUE(enabled(kHyperlink, c));
  target.dialog_answer = true;
  EXPECT_TRUE(run_command(kHyperlink, c));
  EXPECT_EQ(target.calls, std::vector<std::string>{"hyperlink"});
  core().put_protected(2);
  EXPECT_FALSE(enabled(kHyperlink, c));
}

TEST_F(TextFormatCommands, CharacterPropertiesNeedATextRegion) {
  CommandContext c = with_document();
  EXPECT_FALSE(enabled(588, c)) << "free space";
  core().set_current_region(add(100));
  EXPECT_FALSE(enabled(588, c)) << "not a text region";
  EXPECT_FALSE(run_command(588, c));
  EXPECT_TRUE(target.calls.empty());
}

TEST_F(TextFormatCommands, TextStylesNeedAWorksheetOpenToFormatting) {
  CommandContext c = with_document();
  EXPECT_FALSE(enabled(599, without_document()));
  ASSERT_TRUE(enabled(599, c)) << "free space is enough";
  target.dialog_answer = true;
  EXPECT_TRUE(run_command(599, c));
  EXPECT_EQ(target.calls, std::vector<std::string>{"text styles"});
  core().put_protected(2);
  EXPECT_FALSE(enabled(599, c)) << "a worksheet protected against editing";
}

TEST_F(TextFormatCommands, ParagraphNeedsATextRegion) {
  CommandContext c = with_document();
  EXPECT_FALSE(enabled(589, c)) << "free space";
  core().set_current_region(add(100));
  EXPECT_FALSE(enabled(589, c)) << "not a text region";
  EXPECT_FALSE(run_command(589, c));
  EXPECT_TRUE(target.calls.empty());
}

// The Reference dialog's answer reaches the include: its path and whether it is relative.
class ReferenceTarget final : public FakeTarget {
 public:
  std::optional<IncludeChoice> ask_include(bool relative_allowed) override {
    allowed = relative_allowed;
    return IncludeChoice{"C:\\sheets\\other.tsd", true};
  }
  bool allowed = false;
};

TEST_F(TextFormatCommands, ReferenceIncludesRelativelyWhenAsked) {
  ReferenceTarget reference;
  core().go_into_limbo();
  core().set_cursor({10, 300});
  CommandContext c{&doc, &view, &reference};
  ASSERT_TRUE(enabled(552, c));
  ASSERT_TRUE(run_command(552, c));
  EXPECT_FALSE(reference.allowed) << "an untitled worksheet offers no relative reference";
  Include* include = nullptr;
  for (docRegion* r = core().first_region(); r != nullptr && include == nullptr; r = core().next_region(r))
    include = r->castToInclude();
  ASSERT_NE(include, nullptr);
  EXPECT_EQ(include->relative(), 1);
}

}  // namespace
}  // namespace desk::testing
