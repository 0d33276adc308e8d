// Worksheet definitions that call built-ins with a hidden TOL or ORIGIN argument: calculated in
// a worksheet built from the script, and in the worksheet file saved by `tsrycalc --save` and
// opened again, by either engine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sheet_fixture.h"

namespace tsrysheet::testing {
namespace {

// Each definition is the first use of such a built-in; a plain evaluation after them.
const char* const kHiddenArgumentScript =
    "(-DEFINE A (-mkMatrix 2 2 2 0 0 3))\n"
    "(-DEFINE ev (eigenvals A))\n(-EVAL ev)\n"
    "(-DEFINE g (geninv A))\n(-EVAL g)\n"
    "(-DEFINE l (last (-mkMatrix 3 1 4 5 6)))\n(-EVAL l)\n"
    "(-DEFINE h (-lambda (M) (eigenvals M)))\n(-EVAL (h A))\n"
    "(-DEFINE D (-lambda (t y) (-mult -1 y)))\n"
    "(-DEFINE r (Rkadapt (-mkMatrix 1 1 1) 0 1 10 D))\n(-EVAL (-SUBSCRIPT r (10 1)))\n"
    "(-DEFINE q (Radau (-mkMatrix 1 1 1) 0 1 10 D))\n(-EVAL (-SUBSCRIPT q (10 1)))\n"
    "(-EVAL (eigenvals A))\n";

const Lines kHiddenArgumentLines = {
    {3, "(-mkMatrix 2 1 2 3)"},
    {5, "(-mkMatrix 2 2 0.5 0 0 0.3333333333333333)"},
    {7, "2"},
    {9, "(-mkMatrix 2 1 2 3)"},
    {12, "0.36787944115584825"},
    {14, "0.3678849292601766"},
    {15, "(-mkMatrix 2 1 2 3)"},
};

TEST_F(SheetTest, DefinitionsOverBuiltInsWithHiddenArguments) {
  for (const int engine : {10, 9}) {
    SCOPED_TRACE("engine " + std::to_string(engine));
    doc = std::make_unique<docDocument>(true, &framework);
    EXPECT_EQ(sheet_lines(kHiddenArgumentScript, engine), kHiddenArgumentLines);
  }
}

TEST(SavedWorksheets, DefinitionsOverBuiltInsWithHiddenArguments) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::path(::testing::TempDir()) / ("tsrysheet_hidden_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string script = (dir / "hidden.req").string();
  const std::string sheet = (dir / "hidden.tsd").string();
  std::ofstream(script) << kHiddenArgumentScript;
  const ProgramRun saved = run_program(TSRYCALC_PROGRAM, {"--save", sheet, script});
  ASSERT_EQ(saved.status, 0) << saved.err;
  for (const char* engine : {"10", "9"}) {
    SCOPED_TRACE(std::string("engine ") + engine);
    const ProgramRun opened = run_program(TSRYSHEET_PROGRAM, {sheet, "--engine", engine, "--wire"});
    EXPECT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(parse_lines(opened.out), kHiddenArgumentLines) << opened.out;
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace tsrysheet::testing
