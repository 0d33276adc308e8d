// A request script answers alike calculated straight from its requests (tsrycalc), as the
// worksheet built from it (tsrysheet --from-script) and as that worksheet saved and opened
// again. The scripts are the project's own (tests/data/round_trip) and, when the shared
// regression folder is there, its engine cases. (Every generation Save As offers is compared
// with the saved worksheet by the generation round trip.)
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "script.h"
#include "sheet_fixture.h"
#include "sheetcore/document.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/tessary_doc.h"
#include "tsrysheet/script_sheet.h"
#include "tsrysheet/sheet_lines.h"

namespace tsrysheet::testing {
namespace {

namespace fs = std::filesystem;

// The scripts, in name order: the fixture's, then the regression cases (none named perf_*:
// those measure speed). Under the collector's stress run the fixture's alone.
std::vector<fs::path> scripts() {
  std::vector<fs::path> out;
  const bool stressed = std::getenv("TESSARY_GC_STRESS") != nullptr;
  const std::vector<std::string> folders =
      stressed ? std::vector<std::string>{TS_TEST_DATA_DIR "/round_trip"}
               : std::vector<std::string>{TS_TEST_DATA_DIR "/round_trip", TS_REGRESSION_DIR "/engine/cases",
                                          TS_REGRESSION_DIR "/engine4/cases"};
  for (const std::string& folder : folders) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (entry.path().extension() == ".req" && entry.path().filename().string().rfind("perf_", 0) != 0)
        found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

// The script without its @print lines: tsrycalc then prints every region once, at the end,
// as the worksheet stands then (a @print prints only what changed since the one before).
std::string at_the_end(const std::string& script) {
  std::istringstream in(script);
  std::string out, line;
  while (std::getline(in, line))
    if (line.rfind("@print", 0) != 0) out += line + "\n";
  return out;
}

// An error at an empty placeholder: tsrycalc names the placeholder and its operation, the
// worksheet marks the placeholder itself and gives the key alone.
std::string as_the_worksheet_shows(std::string line) {
  if (line.rfind("error: ", 0) == 0)
    if (const size_t at = line.find(": the empty placeholder"); at != std::string::npos) line.erase(at);
  return line;
}

void expect_alike(const Lines& fresh, const Lines& sheet, const char* what) {
  for (const auto& [k, line] : fresh) {
    auto found = sheet.find(k);
    if (found == sheet.end()) {
      ADD_FAILURE() << what << ": region " << k << " printed nothing; calculated from the requests: " << line;
      continue;
    }
    EXPECT_EQ(found->second, as_the_worksheet_shows(line)) << what << ": region " << k;
  }
  for (const auto& [k, line] : sheet)
    EXPECT_NE(fresh.count(k), 0u) << what << ": region " << k << " printed only by the worksheet: " << line;
}

Lines lines_of(docDocument& doc) {
  std::ostringstream out;
  print_lines(doc, out);
  return parse_lines(out.str());
}

using FreshAndSaved = FolderSheetTest;

TEST_F(FreshAndSaved, EveryScriptAnswersAlikeFromItsRequestsBuiltAndReopened) {
  int compared = 0, without_worksheet = 0;
  for (const fs::path& script : scripts()) {
    SCOPED_TRACE(script.filename().string());
    const std::string text = read_file(script);
    const fs::path saved = folder / "saved.tsd";
    Lines built;
    {
      std::unique_ptr<CTessaryDoc> sheet = new_sheet();
      docDocument& doc = *sheet->core();
      try {
        build_sheet(doc, tsrycalc::read_script(doc.allocator(), text));
      } catch (const SheetError&) {
        ++without_worksheet;  // a form a worksheet cannot hold: tsrysheet refuses the script
        continue;
      }
      // As tsrysheet --from-script and tsrycalc --save: calculated, laid out, saved.
      doc.Recalculate();
      built = lines_of(doc);
      separate_laid_out(doc);
      sheet->set_save_type(SAVE_CURRENT);
      ASSERT_TRUE(sheet->DoSave(saved.string().c_str(), 1)) << sink.last_text();
    }
    std::unique_ptr<CTessaryDoc> again = new_sheet();
    ASSERT_TRUE(again->OnOpenDocument(saved.string().c_str())) << sink.last_text();
    again->core()->Recalculate();
    const Lines reopened = lines_of(*again->core());
    const Lines fresh = calculator_lines(at_the_end(text));
    expect_alike(fresh, built, "built");
    expect_alike(fresh, reopened, "reopened");
    ++compared;
  }
  EXPECT_GE(compared, 7);
  // Most scripts have a worksheet.
  EXPECT_LT(without_worksheet, compared);
}

// A worksheet saved by the program before its layout closed the brackets it puts round the
// operand of a range sum, a range product and an n-th derivative (data/old_bracketed_operands.tsd,
// saved from the script below) answers as the script: those brackets are closed when read.
TEST_F(FreshAndSaved, AWorksheetSavedWithTheLayoutsOpenBracketsAnswersAsItsScript) {
  const std::string script =
      "(-DEFINE n 4)\n"
      "(-EVAL (-range_sum 1 n (-lambda (k) (-plus 2 (-div 1 k)))))\n"
      "(-EVAL (-range_product 1 3 (-lambda (k) (-plus 1 k))))\n"
      "(-DEFINE x 2)\n"
      "(-EVAL (NthDerivative (-lambda (x) (-plus (-POWER x 3) x)) 2 x))\n";
  std::unique_ptr<CTessaryDoc> sheet = new_sheet();
  ASSERT_TRUE(sheet->OnOpenDocument(TS_TEST_DATA_DIR "/old_bracketed_operands.tsd")) << sink.last_text();
  sheet->core()->Recalculate();
  expect_alike(calculator_lines(script), lines_of(*sheet->core()), "saved before");
}

}  // namespace
}  // namespace tsrysheet::testing
