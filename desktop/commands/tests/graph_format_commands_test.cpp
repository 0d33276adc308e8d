// The plot format commands reach the window's format sheet with the graph kind and whether it
// formats the defaults; they need a worksheet.
#include "command_fixture.h"

namespace desk::testing {
namespace {

class GraphFormatTarget : public FakeTarget {
 public:
  bool format_graph(CTessaryDoc&, bool polar, bool defaults) override {
    asked.push_back({polar, defaults});
    return true;
  }
  std::vector<std::pair<bool, bool>> asked;
};

using GraphFormatCommands = CommandFixture;

TEST_F(GraphFormatCommands, EachCommandAsksForItsSheet) {
  GraphFormatTarget formats;
  const struct {
    const char* name;
    bool polar;
    bool defaults;
  } cases[] = {{"IDM_XYGRAPH_FORMAT", false, false},
               {"IDM_POLARGRAPH_FORMAT", true, false},
               {"IDM_GLOBALRECTGRAPHFMT", false, true},
               {"IDM_GLOBALPOLARFMT", true, true}};
  for (const auto& c : cases) {
    const CommandInfo* info = find_command(c.name);
    ASSERT_NE(info, nullptr) << c.name;
    CommandContext context{&doc, &view, &formats};
    formats.asked.clear();
    EXPECT_TRUE(command_state(info->id, context).enabled) << c.name;
    EXPECT_TRUE(run_command(info->id, context)) << c.name;
    ASSERT_EQ(formats.asked.size(), 1u) << c.name;
    EXPECT_EQ(formats.asked[0], std::make_pair(c.polar, c.defaults)) << c.name;
    CommandContext none = without_document();
    EXPECT_FALSE(command_state(info->id, none).enabled) << c.name;
  }
}

}  // namespace
}  // namespace desk::testing
