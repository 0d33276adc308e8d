// The catalogue and format dialogs open from their commands; Insert Unit needs a unit system.
#include "command_fixture.h"
#include "platform/message_texts.h"

namespace desk::testing {
namespace {

// With a worksheet that has its own engine, so that it has a unit system.
class CatalogueCommands : public CommandFixture {
 protected:
  CommandContext with_engine() { return {&sheet, &sheet_view, &target}; }
  CTessaryDoc sheet{true, true};
  docDocumentView sheet_view{sheet.core()};
};

TEST_F(CatalogueCommands, EachOpensItsDialog) {
  ASSERT_NE(sheet.core()->engine(), nullptr);
  sheet.core()->tsUNITS_CMD("4");
  const struct {
    const char* name;
    const char* call;
    bool answer;
  } cases[] = {{"IDM_INSERT_FUNCTION", "insert function", true},
               {"IDM_INSERT_UNIT", "insert unit", true},
               {"IDM_INSERT_MATRIX", "insert matrix", true},
               {"IDM_NUMERICALRESULTFMT", "result format", false},  // Cancel
               {"IDM_NUMERICALRESULTFMT", "result format", true},   // OK
               {"IDM_MATHOPTIONS", "math options", true},
               {"IDM_GLOBALDEFMATHSTYLE", "math styles", false},
               {"IDM_GLOBALDEFMATHSTYLE", "math styles", true}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const CommandInfo* info = find_command(row.name);
    ASSERT_NE(info, nullptr);
    target.calls.clear();
    target.result_format_answer = row.answer;
    CommandContext c = with_engine();
    EXPECT_TRUE(enabled(info->id, c));
    EXPECT_EQ(run_command(info->id, c), row.answer);
    EXPECT_EQ(target.calls, std::vector<std::string>{row.call});
    CommandContext none = without_document();
    EXPECT_FALSE(enabled(info->id, none));
  }
}

TEST_F(CatalogueCommands, InsertUnitWithoutAUnitSystemOnlySaysSo) {
  sheet.core()->tsUNITS_CMD("0");
  CommandContext c = with_engine();
  EXPECT_FALSE(run_command(find_command("IDM_INSERT_UNIT")->id, c));
  EXPECT_TRUE(target.calls.empty());
  EXPECT_EQ(target.status, std::vector<std::string>{Msg("NeedUnitSystem")});
}

TEST_F(CatalogueCommands, MathOptionsNeedAnEngine) {
  CommandContext c = with_document();  // the fixture's worksheet has none
  EXPECT_FALSE(run_command(find_command("IDM_MATHOPTIONS")->id, c));
  EXPECT_TRUE(target.calls.empty());
}

}  // namespace
}  // namespace desk::testing
