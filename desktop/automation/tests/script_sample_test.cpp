// The script window's sample script run over the real application object: it names every open
// worksheet, counting the collection from 0 as the collection does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation_fixture.h"
#include "desktop/application_object.h"
#include "desktop/script_console.h"

namespace {

class EchoedLines final : public desk::ScriptConsoleHost {
 public:
  void echo(const std::string& text) override { lines.push_back(text); }
  void clear_output() override { lines.clear(); }
  void message_box(const std::string& text) override { lines.push_back("box: " + text); }
  std::vector<std::string> lines;
};

using ScriptSample = AutomationFixture;

TEST_F(ScriptSample, NamesEveryOpenWorksheet) {
  for (const char* name : {"first.tsd", "second.tsd"}) ASSERT_TRUE(open(copy_of(TS_AUTOMATION_SHEET, name)));
  EchoedLines out;
  desk::ScriptConsole console(out, [] { return static_cast<IDispatch*>(&tsauto::CTSAppObj::instance()); });
  console.set_code(desk::kSampleScript);
  console.run();
  ASSERT_EQ(out.lines.size(), 4u) << ::testing::PrintToString(out.lines);
  EXPECT_EQ(out.lines[1], "first.tsd");
  EXPECT_EQ(out.lines[2], "second.tsd");
}

}  // namespace
