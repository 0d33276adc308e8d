// Typed scripts: the reader's lines and refusals, and end to end, every example typed
// (examples/*.tsk) gives through tsrycalc the answers of its wire-form script (examples/*.req),
// and tsrysheet builds, calculates and saves the typed worksheet with the same answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sheet_fixture.h"
#include "tsrysheet/script_sheet.h"
#include "tsrysheet/typed_script.h"

namespace tsrysheet::testing {
namespace {

namespace fs = std::filesystem;

TEST(TypedScriptReader, LinesCommentsAndDirectives) {
  const std::vector<TypedStep> steps = read_typed_script(
      "; a comment\n\n"
      "x:2\r\n"
      "  ; an indented comment\n"
      "i:1;5\n"
      "@print\n"
      "@update 1 x:3\n"
      "@set TOL 0.01\n"
      "@reduce_units on\n");
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(steps[0].kind, TypedKind::Equation);
  EXPECT_EQ(steps[0].text, "x:2");  // the carriage return is not a key
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[1].text, "i:1;5");  // a ';' inside a line is the range key
  EXPECT_EQ(steps[2].kind, TypedKind::Directive);
  EXPECT_EQ(steps[3].kind, TypedKind::Update);
  EXPECT_EQ(steps[3].request, 1);
  EXPECT_EQ(steps[3].text, "x:3");
  EXPECT_EQ(steps[4].text, "@set TOL 0.01");
}

TEST(TypedScriptReader, RefusesWhatHasNoTypedForm) {
  const struct {
    const char* script;
    const char* message;
  } rows[] = {
      {"x:2\n@update 2 y:1\n", "line 2: @update 2: only 1 line(s) are typed above it"},
      {"x:2\n@update 0 y:1\n", "line 2: @update takes the number of a typed line (from 1) and the line to type"},
      {"x:2\n@update 1\n", "line 2: @update takes the number of a typed line (from 1) and the line to type"},
      {"@unit cm\n", "line 1: @unit needs a typed line above it"},
      {"@remove 1\n",
       "line 1: @remove has no typed form (a typed script takes @print, @update, @set, @reduce_units, @unit and @include)"},
  };
  for (const auto& r : rows) {
    try {
      read_typed_script(r.script);
      ADD_FAILURE() << "read: " << r.script;
    } catch (const SheetError& e) {
      EXPECT_EQ(std::string(e.what()), r.message) << r.script;
    }
  }
}

TEST(TypedScriptReader, NamesOfTypedScripts) {
  EXPECT_TRUE(is_typed_script_name("a/b/intro.tsk"));
  EXPECT_TRUE(is_typed_script_name("INTRO.TSK"));
  EXPECT_FALSE(is_typed_script_name("intro.req"));
  EXPECT_FALSE(is_typed_script_name("tsk"));
}

class TypedExamples : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("typed_examples_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(TypedExamples, EveryTypedExampleGivesTheAnswersOfItsWireForm) {
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(TS_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".tsk" || includes_a_worksheet(entry.path().string())) continue;
    const fs::path req = fs::path(entry.path()).replace_extension(".req");
    ASSERT_TRUE(fs::exists(req)) << entry.path() << " has no wire form";
    SCOPED_TRACE(entry.path().filename().string());
    const ProgramRun wire = run_program(TSRYCALC_PROGRAM, {req.string()});
    const ProgramRun typed = run_program(TSRYCALC_PROGRAM, {entry.path().string()});
    EXPECT_EQ(typed.status, wire.status) << typed.err;
    EXPECT_EQ(parse_lines(typed.out), parse_lines(wire.out)) << typed.err;
    ++compared;
  }
  EXPECT_GE(compared, 8);
}

// Also in the unit of each @unit, which the worksheet keeps in the evaluation's unit placeholder
// (the README's command for units.tsk).
TEST_F(TypedExamples, TheTypedWorksheetSavedAndOpenedGivesTheSameAnswers) {
  for (const std::string name : {"intro", "units"}) {
    SCOPED_TRACE(name);
    const fs::path tsk = fs::path(TS_EXAMPLES_DIR) / (name + ".tsk");
    const fs::path saved = dir / (name + ".tsd");
    const ProgramRun built = run_program(TSRYSHEET_PROGRAM, {tsk.string(), "--from-script", "--save", saved.string()});
    ASSERT_EQ(built.status, 0) << built.err;
    const ProgramRun opened = run_program(TSRYSHEET_PROGRAM, {saved.string(), "--wire"});
    ASSERT_EQ(opened.status, 0) << opened.err;
    const ProgramRun wire = run_program(TSRYCALC_PROGRAM, {(fs::path(TS_EXAMPLES_DIR) / (name + ".req")).string()});
    EXPECT_EQ(parse_lines(opened.out), parse_lines(wire.out));
  }
}

TEST_F(TypedExamples, ALineTheEditorCannotTypeIsRefusedWithItsLine) {
  const fs::path tsk = dir / "bad.tsk";
  std::ofstream(tsk) << "x:2\ny:{NoSuchCommand}\n";
  const ProgramRun calc = run_program(TSRYCALC_PROGRAM, {tsk.string()});
  EXPECT_EQ(calc.status, 2);
  EXPECT_NE(calc.err.find("line 2"), std::string::npos) << calc.err;
  EXPECT_TRUE(calc.out.empty()) << calc.out;
}

}  // namespace
}  // namespace tsrysheet::testing
