// The script window's model: runs, output, errors and the caret, the stored script, consent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/script_console.h"
#include "desktop/test_app.h"
#include "platform/class_table.h"
#include "settings/app_profile.h"
#include "test_dispatch_object.h"
#include "testsupport/scoped_home.h"

namespace {

using desk::testing::TestDispatch;

class RecordingHost final : public desk::ScriptConsoleHost {
 public:
  void echo(const std::string& text) override { lines.push_back(text); }
  void clear_output() override { lines.clear(); }
  void message_box(const std::string& text) override { boxes.push_back(text); }
  void place_code_caret(int index) override { caret = index; }
  std::vector<std::string> lines;
  std::vector<std::string> boxes;
  int caret = -1;
};

class Console : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();  // the script engine needs the application object
    app = ts::make_com<TestDispatch>();
    app->name = "Tessary";
    for (const char* n : {"a.tsd", "b.tsd"}) {
      ts::ComPtr<TestDispatch> w = ts::make_com<TestDispatch>();
      w->name = n;
      app->children.push_back(w);
    }
  }
  // The lines a run wrote between the start and end lines (checked too).
  std::vector<std::string> run(const std::string& code) {
    host.lines.clear();
    console.set_code(code);
    console.run();
    EXPECT_GE(host.lines.size(), 2u);
    if (host.lines.size() < 2) return {};
    EXPECT_EQ(host.lines.front(), ">>>> Executing script >>>>");
    EXPECT_EQ(host.lines.back().rfind("<<<< Execution took ", 0), 0u) << host.lines.back();
    return {host.lines.begin() + 1, host.lines.end() - 1};
  }

  ts::testing::ScopedHome home;
  ts::ComPtr<TestDispatch> app;
  RecordingHost host;
  desk::ScriptConsole console{host, [this] { return static_cast<IDispatch*>(app.Get()); }};
};

using Lines = std::vector<std::string>;

TEST_F(Console, ApplicationAndIntrinsicMembersAreGlobalNames) {
  EXPECT_EQ(run("Echo(Name); Echo(Application.Count); Intrinsic.Echo(Item(1).Name);"),
            (Lines{"Tessary", "2", "b.tsd"}));
  EXPECT_EQ(run("for (var i = 0; i < Count; i++) Echo(Item(i).Name);"), (Lines{"a.tsd", "b.tsd"}));
  // Values that have no text.
  EXPECT_EQ(run("Echo([1, 2]); Echo(Item(0)); Echo(null); Echo(2.5)"),
            (Lines{"[invalid type]", "[invalid type]", "[invalid type]", "2.5"}));
  run("MsgBox('hello'); MsgBox(3)");
  EXPECT_EQ(host.boxes, (Lines{"hello", "3"}));
  console.set_code("Echo('x'); Clear(); Echo('after')");
  console.run();
  ASSERT_EQ(host.lines.size(), 2u);  // the start line went with the rest
  EXPECT_EQ(host.lines.front(), "after");
}

TEST_F(Console, ScriptErrorsAreEchoedAndTheCaretPlaced) {
  host.caret = -1;
  const Lines out = run("var a = 1;\nvar b = 2;\nnosuch(a);\nEcho('not reached');");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find("(line 3): "), std::string::npos) << out[0];
  EXPECT_NE(out[0].find("nosuch"), std::string::npos) << out[0];
  EXPECT_EQ(host.caret, 22);  // the start of line 3
  // An automation error reaches the script as an exception with its text.
  const Lines failed = run("Fail();");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].find("the worksheet cannot be found"), std::string::npos) << failed[0];
  EXPECT_NE(failed[0].find("(line 1): "), std::string::npos) << failed[0];
}

TEST_F(Console, CreateObjectAndTypeLibraries) {
  const CLSID clsid = ts::make_guid("6B0E6C1A-3F43-4B7E-9E58-5A3C0D1E2F47");
  ASSERT_EQ(ts::register_class(clsid, "Tessary.ScriptTestObject",
                               [](IUnknown*, REFIID riid, void** out) {
                                 ts::ComPtr<TestDispatch> o = ts::make_com<TestDispatch>();
                                 o->name = "made";
                                 return o->QueryInterface(riid, out);
                               }),
            S_OK);
  EXPECT_EQ(run("Echo(CreateObject('Tessary.ScriptTestObject').Name)"), (Lines{"made"}));
  const Lines missing = run("CreateObject('No.SuchThing')");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].find("Could not create object 'No.SuchThing' (error -"), std::string::npos) << missing[0];
  const Lines typelib = run("ImportTypelib('/x.tlb')");
  ASSERT_EQ(typelib.size(), 1u);
  EXPECT_NE(typelib[0].find("Could not load type libaray."), std::string::npos) << typelib[0];
  ts::unregister_class(clsid);
}

TEST_F(Console, TheLastScriptIsKeptAndTheSampleShownFirst) {
  console.load();
  EXPECT_EQ(console.code(), desk::kSampleScript);
  EXPECT_EQ(console.language(), desk::kLanguageJScript);
  EXPECT_EQ(run("Echo(Item(0).Name)"), (Lines{"a.tsd"}));  // the sample's names work
  run("");
  desk::ScriptConsole other(host, {});
  other.load();
  EXPECT_EQ(other.code(), "");  // an empty script is kept, not the sample
  EXPECT_EQ(GetProfileString("ScriptDlg", "Language"), "0");
}

TEST_F(Console, TheSampleScriptRuns) {
  EXPECT_EQ(run(desk::kSampleScript), (Lines{"a.tsd", "b.tsd"}));
}

TEST_F(Console, EndlessScriptsStopAtTheTimeLimit) {
  console.set_timeout(200);
  const Lines out = run("for (;;) {}");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find("200 milliseconds"), std::string::npos) << out[0];
  EXPECT_EQ(run("Echo('again')"), (Lines{"again"}));  // the next run is not interrupted
}

TEST_F(Console, WorksheetScriptsNeedConsent) {
  EXPECT_FALSE(desk::worksheet_scripts_allowed());  // off by default
  host.lines.clear();
  EXPECT_FALSE(console.run_worksheet_script("Recalculate()", "a.tsd"));
  EXPECT_EQ(app->recalculations, 0);
  ASSERT_EQ(host.lines.size(), 1u);
  EXPECT_NE(host.lines[0].find("not run"), std::string::npos);
  desk::set_worksheet_scripts_allowed(true);
  EXPECT_TRUE(console.run_worksheet_script("Recalculate()", "a.tsd"));
  EXPECT_EQ(app->recalculations, 1);
}

TEST(ScriptCaret, LineAndColumnToIndex) {
  const std::string text = "ab\ncdef\n\nxyz";
  struct Case {
    int line, column, index;
  };
  const Case cases[] = {{1, 1, 0}, {2, 1, 3}, {2, 3, 5}, {2, 99, 7}, {3, 5, 8}, {4, 2, 10}};
  for (const Case& c : cases)
    EXPECT_EQ(desk::ScriptConsole::caret_index(text, c.line, c.column), c.index) << c.line << ":" << c.column;
  EXPECT_FALSE(desk::ScriptConsole::caret_index(text, 5, 1).has_value());
  EXPECT_FALSE(desk::ScriptConsole::caret_index(text, 0, 1).has_value());
}

}  // namespace
