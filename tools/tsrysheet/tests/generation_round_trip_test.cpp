// Request scripts built into worksheets and saved (as `tsrycalc --save` saves them), opened,
// saved in every generation Save As offers and opened again: every region answers as it did, but for what the
// save named (a region it kept as a picture; the settings 30600 cannot hold). The scripts are
// the project's own (tests/data/round_trip) and, when the shared regression folder is there, its
// engine cases of both suites.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "docfile/region_generations.h"
#include "script.h"
#include "sheet_fixture.h"
#include "sheetcore/document.h"
#include "sheetcore/region.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/tessary_doc.h"
#include "tsrysheet/script_sheet.h"
#include "tsrysheet/solve_settings.h"

namespace tsrysheet::testing {
namespace {

namespace fs = std::filesystem;

// The scripts, in name order: the fixture's, then the regression cases (none named perf_*: those
// measure speed). Under the collector's stress run the fixture's alone: they take every path
// the cases take, and the stress run collects every few allocations.
std::vector<fs::path> round_trip_scripts() {
  std::vector<fs::path> out;
  const bool stressed = std::getenv("TESSARY_GC_STRESS") != nullptr;
  for (const char* folder : {TS_TEST_DATA_DIR "/round_trip", stressed ? "" : TS_REGRESSION_DIR "/engine/cases",
                             stressed ? "" : TS_REGRESSION_DIR "/engine4/cases"}) {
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

// Whether the message names the region at the place (each name ends in ';' or the final '.').
bool names(const std::string& message, const std::string& place) {
  return message.find(place + ";") != std::string::npos || message.find(place + ".") != std::string::npos;
}

class GenerationRoundTrip : public FolderSheetTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(GenerationRoundTrip, EveryScriptAnswersAlikeOrTheSaveNamesWhatItLeftOut) {
  const unsigned save_type = GetParam();
  const int generation = format_version_of_save_type(save_type);
  const std::vector<fs::path> scripts = round_trip_scripts();
  ASSERT_GE(scripts.size(), 6u);
  int compared = 0;
  for (const fs::path& script : scripts) {
    SCOPED_TRACE(script.filename().string());
    // The worksheet as `tsrycalc --save` writes it, opened as the programs open it.
    const fs::path base = folder / "built.tsd";
    {
      std::unique_ptr<CTessaryDoc> built = new_sheet();
      docDocument& doc = *built->core();
      try {
        build_sheet(doc, tsrycalc::read_script(doc.allocator(), read_file(script)));
      } catch (const std::exception& e) {
        continue;  // a script that has no worksheet (tsrycalc --save saves none)
      }
      doc.Recalculate();
      separate_laid_out(doc);
      built->set_save_type(SAVE_CURRENT);
      ASSERT_TRUE(built->DoSave(base.string().c_str(), 1)) << sink.last_text();
    }
    std::unique_ptr<CTessaryDoc> sheet = new_sheet();
    ASSERT_TRUE(sheet->OnOpenDocument(base.string().c_str())) << sink.last_text();
    docDocument& doc = *sheet->core();
    doc.Recalculate();
    std::set<int> none;
    const Lines before = lines_by_region(doc, none);
    std::vector<std::string> places;
    for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
      places.push_back(region_description(*r));
    // The settings generation 30600 cannot hold change what solve blocks answer; the program
    // names them when it saves.
    const bool settings_left_out = generation == 30600 && solve_blocks_with_own_settings(doc) > 0;

    const fs::path file = folder / ("sheet-" + std::to_string(generation) + ".tsd");
    sheet->set_save_type(save_type);
    sink.texts.clear();
    ASSERT_TRUE(sheet->DoSave(file.string().c_str(), 1)) << sink.last_text();
    std::string said;
    for (const std::string& t : sink.texts) said += t + "\n";
    sheet.reset();

    std::unique_ptr<CTessaryDoc> again = new_sheet();
    ASSERT_TRUE(again->OnOpenDocument(file.string().c_str())) << sink.last_text();
    again->core()->Recalculate();
    std::set<int> pictures;
    const Lines after = lines_by_region(*again->core(), pictures);
    for (size_t k = 1; k <= places.size(); ++k)
      EXPECT_EQ(pictures.count(static_cast<int>(k)) != 0, names(said, places[k - 1]))
          << "region " << k << " (" << places[k - 1] << "): a picture exactly when the save names it: " << said;
    if (settings_left_out) continue;
    ++compared;
    for (const auto& [k, line] : before) {
      if (pictures.count(k) != 0) continue;
      auto found = after.find(k);
      if (found == after.end()) {
        ADD_FAILURE() << "region " << k << " printed nothing; before: " << line;
        continue;
      }
      EXPECT_EQ(found->second, line) << "region " << k;
    }
    for (const auto& [k, line] : after)
      EXPECT_NE(before.count(k), 0u) << "region " << k << " printed what it did not: " << line;
  }
  EXPECT_GE(compared, 5);
}

const unsigned kSaveTypes[] = {SAVE_LEGACY_TEXT, SAVE_30600, SAVE_30800, SAVE_30900,
                               SAVE_30905,       SAVE_31000, SAVE_31005, SAVE_CURRENT};

INSTANTIATE_TEST_SUITE_P(SaveAs, GenerationRoundTrip, ::testing::ValuesIn(kSaveTypes),
                         [](const ::testing::TestParamInfo<unsigned>& i) {
                           return "generation_" + std::to_string(format_version_of_save_type(i.param));
                         });

}  // namespace
}  // namespace tsrysheet::testing
