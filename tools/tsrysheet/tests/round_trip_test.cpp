// A worksheet built from a request script and calculated by the document prints the same lines
// as the request-script calculator for the same script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sheet_fixture.h"
#include "tsrysheet/engine_choice.h"
#include "tsrysheet/script_sheet.h"
#include "tsrysheet/sheet_lines.h"

namespace tsrysheet::testing {
namespace {

// The lines of a script without its directive lines of one kind.
std::string without(const std::string& script, const std::string& directive) {
  std::istringstream in(script);
  std::string out, line;
  while (std::getline(in, line))
    if (line.rfind(directive, 0) != 0) out += line + "\n";
  return out;
}

// Directives a worksheet has no step for: the worksheet path refuses them, the rest of the
// script still prints the calculator's lines.
const char* const kRefusedDirectives[] = {"@remove"};

TEST_F(SheetTest, EveryExampleScript) {
  int scripts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TS_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".req") continue;
    ++scripts;
    SCOPED_TRACE(entry.path().filename().string());
    std::string script = read_file(entry.path());
    for (const std::string directive : kRefusedDirectives) {
      if (script.find("\n" + directive + " ") == std::string::npos) continue;
      EXPECT_THROW(sheet_lines(script), SheetError) << directive;
      script = without(script, directive);
    }
    doc = std::make_unique<docDocument>(true, &framework);
    expect_same_lines(sheet_lines(script), calculator_lines(script), entry.path().filename().string());
  }
  EXPECT_GE(scripts, 7);
}

struct ScriptRow {
  const char* what;
  const char* script;
};

const ScriptRow kScripts[] = {
    {"numbers", "(-EVAL (-plus 1 (-div 1 3)))\n(-EVAL (-mult 1e-20 3))\n(-EVAL 123456789012345)\n"
                "(-EVAL (-sqrt -2))\n(-EVAL (-div 9.80665 7))\n(-EVAL (-POWER 2 0.5))\n"
                // numbers that need all 17 digits to read back the same
                "(-EVAL 0.30000000000000004)\n(-EVAL (-sub 0.30000000000000004 0.25))\n"
                "(-EVAL 0.12345678901234567)\n(-EVAL -1.0000000000000002)\n(-EVAL 0.1+0.30000000000000004i)\n"},
    {"units", "(-DEFINE d (-mult 3 ft))\n(-EVAL (-div d (-mult 2 s)))\n(-EVAL (-plus (-mult 2 m) (-mult 3 s)))\n"
              "(-EVAL (-mult (-mult 5 kg) (-mult 9.80665 (-div m (-POWER s 2)))))\n"},
    {"user functions", "(-DEFINE f (-lambda (x y) (-plus (-mult 2 x) y)))\n(-EVAL (f 3 4))\n(-EVAL (f 1))\n"
                       "(-DEFINE g (-lambda (n) (if (-lthan n 1) 0 (-plus n (g (-sub n 1))))))\n(-EVAL (g 10))\n"},
    {"ranges", "(-DEFINE i (-range 0 4))\n(-DEFINE v (-mult i 2))\n(-EVAL v)\n(-DEFINE j (-range 1 1.5 3))\n(-EVAL j)\n"},
    {"matrices", "(-DEFINE M (-mkMatrix 2 2 1 2 3 4))\n(-EVAL (-mult M M))\n(-EVAL (-div 1 M))\n"
                 "(-EVAL (-SUBSCRIPT M (1 1)))\n(-EVAL (-Transpose M))\n(-EVAL (-mkMatrix 1 3 1 (-sqrt -1) 3))\n"},
    {"programs", "(-DEFINE h (-lambda (u) (-sequence ((-ifblock ((1 (-lthan u 0)) (2 (-lthan u 10))) 3)))))\n"
                 "(-EVAL (h -1))\n(-EVAL (h 5))\n(-EVAL (h 50))\n"
                 "(-DEFINE s (-lambda (n) (-sequence ((-localassign t 0) (-for k (-range 1 n) (-localassign t (-plus t k))) t))))\n"
                 "(-EVAL (s 100))\n"},
    {"solve blocks", "(-DEFINE x 1)\nGiven\n(-EQUALS (-POWER x 2) 9)\n(-DEFINE r (Find 0 TOL CTOL x))\n(-EVAL r)\n"
                     "(-EVAL (root (-lambda (x) (-sub (-POWER x 3) 8)) x TOL))\n"},
    {"integrals", "(-EVAL (SmartInteg (-lambda (t) (-POWER t 2)) 0 3 TOL 0 0 1))\n"
                  "(-EVAL (SmartInteg (-lambda (t) (sin t)) 0 pi TOL 0 0 1))\n"},
    {"symbolic evaluation", "(-EVAL (-SYMBOLIC_EVAL (-plus w w)))\n(-EVAL (-SYMBOLIC_EVAL (-div 6 4)))\n"
                            "(-EVAL (-SYMBOLIC_EVAL (-DERIVATIVE (-lambda (x) (-POWER x 3)) x)))\n"},
    {"names and operators",
     "(-EVAL (-lthan (-lthan 3 2) 4))\n(-EVAL (-and 1 0))\n(-EVAL (-or 0 1))\n"
     "(-DEFINE k2 (-lambda (m n) (if (-EQUALS m 0) n (k2 (-sub m 1) (k2 0 n)))))\n(-EVAL (k2 2 1))\n"
     "(-DEFINE ORIGIN 1)\n(-DEFINE v (-mkMatrix 3 1 5 6 7))\n(-EVAL (last v))\n"
     "(-DEFINE f (-lambda (x) (-plus x a)))\n(-DEFINE a 1)\n(-EVAL (f 2))\n"
     "(-DEFINE m (-lambda (n) (if (-lthan n 1) 0 (-plus n (m (-sub n 1))))))\n(-EVAL (m 4))\n"},
    {"recalculation", "(-DEFINE a 2)\n(-DEFINE b (-mult a 10))\n(-EVAL (-plus a b))\n(-EVAL 7)\n@print\n"
                      "@update 1 (-DEFINE a 5)\n@print\n@update 4 (-EVAL (-mult b 2))\n"},
    {"errors", "(-EVAL (-plus undefinedname 1))\n(-EVAL (tanh (-mult 2 m)))\n(-DEFINE q (-div 1 0))\n(-EVAL q)\n"},
};

TEST_F(SheetTest, ScriptsOfEveryKindOfRequest) {
  for (const ScriptRow& row : kScripts) {
    SCOPED_TRACE(row.what);
    doc = std::make_unique<docDocument>(true, &framework);
    expect_same_lines(sheet_lines(row.script), calculator_lines(row.script), row.what);
  }
}

TEST_F(SheetTest, TheLegacyEngineToo) {
  for (const ScriptRow& row : kScripts) {
    if (std::string(row.what) == "symbolic evaluation") continue;
    SCOPED_TRACE(row.what);
    doc = std::make_unique<docDocument>(true, &framework);
    const std::string script = row.script;
    expect_same_lines(sheet_lines(script, 9), calculator_lines_with(script, {"--engine", "9"}),
                      std::string("engine 9 ") + row.what);
  }
}

// A worksheet already calculated switches engines (as an opened worksheet does for --engine):
// every region is registered and calculated again by the other version.
TEST_F(SheetTest, SwitchingTheEngineCalculatesEveryRegionAgain) {
  const std::string script = std::string(kScripts[2].script) + kScripts[4].script;
  const Lines current = sheet_lines(script);
  ASSERT_TRUE(use_engine(*doc, 9));
  EXPECT_EQ(doc->ce_version(), 9u);
  doc->Recalculate();
  std::ostringstream out;
  print_lines(*doc, out);
  expect_same_lines(parse_lines(out.str()), calculator_lines_with(script, {"--engine", "9"}));
  expect_same_lines(current, calculator_lines(script));
}

// An error that arose in another region (a function's or a variable's definition) names its
// place there, as the calculator does, with either engine.
TEST_F(SheetTest, ErrorsNameThePlaceWhereTheyArose) {
  const std::string script =
      "(-DEFINE f (-lambda (x) (-plus x a)))\n(-DEFINE a 1)\n(-EVAL (f 2))\n"
      "(-DEFINE i (-range 0 4))\n(-DEFINE v (-mult i 2))\n(-EVAL (-plus 1 v))\n"
      "(-DEFINE g (-lambda (y) (-plus 1 (ln (-sub y 5)))))\n(-EVAL (-plus (g 5) 2))\n";
  const Lines current{{1, "error: undefined variable: a"},
                      {3, "error: undefined variable: a"},
                      {5, "error: illegal context: i"},
                      {6, "error: undefined variable: i"},
                      {8, "error: domain error (argument 1 of ln)"}};
  Lines legacy = current;
  legacy[5] = legacy[6] = "error: illegal context (argument 1 of -mult)";
  EXPECT_EQ(sheet_lines(script), current);
  doc = std::make_unique<docDocument>(true, &framework);
  EXPECT_EQ(sheet_lines(script, 9), legacy);
  EXPECT_EQ(calculator_lines(script), current);
  EXPECT_EQ(calculator_lines_with(script, {"--engine", "9"}), legacy);
}

TEST_F(SheetTest, DirectivesWithoutAWorksheetFormNameTheirLine) {
  // A definition has no unit placeholder.
  const char* const scripts[] = {"(-EVAL 1)\n@remove 1\n", "@set mine 0.01\n", "(-DEFINE a (-mult 2 m))\n@unit cm\n"};
  for (const char* script : scripts) {
    doc = std::make_unique<docDocument>(true, &framework);
    try {
      sheet_lines(script);
      ADD_FAILURE() << "accepted: " << script;
    } catch (const SheetError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("line ", 0), 0u) << e.what();
    }
  }
}

TEST_F(SheetTest, AnAnonymousFunctionOutsideADefinitionHasNoTreeForm) {
  EXPECT_THROW(sheet_lines("(-EVAL (-lambda (x) x))\n"), SheetError);
}

}  // namespace
}  // namespace tsrysheet::testing
