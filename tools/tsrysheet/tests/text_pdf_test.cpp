// Text regions printed by --pdf keep their words and their order (read back by pdftotext).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "sheet_fixture.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/text_region.h"
#include "testsupport/skip.h"

namespace tsrysheet::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Whether `part` stands in `all` as one unbroken stretch (the page may add its own lines).
bool holds_in_order(const std::vector<std::string>& all, const std::vector<std::string>& part) {
  if (part.empty()) return true;
  for (size_t i = 0; i + part.size() <= all.size(); ++i)
    if (std::equal(part.begin(), part.end(), all.begin() + static_cast<long>(i))) return true;
  return false;
}

class TextPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access("/usr/bin/pdftotext", X_OK) != 0) TS_SKIP_WITHOUT("pdftotext (poppler-utils)");
    dir = fs::path(::testing::TempDir()) / ("tsrysheet_text_pdf_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  // A worksheet of text regions, one under the other, each wrapping at `wrap` pixels.
  std::string sheet_of(const std::vector<std::string>& texts, int wrap) {
    const std::string path = (dir / "text.tsd").string();
    CTessaryDoc sheet(true, true);
    sheet.set_unlisted(true);
    docDocument* doc = sheet.core();
    int top = 20;
    for (const std::string& text : texts) {
      auto* region = RegionObj<TextRegion>::create();
      region->setBox(shpBox(20, top, 20 + wrap, top + 20, 20, top + 15));
      region->wrap_width = wrap;
      region->insert_text(text);
      doc->insert_region(region, 1, false, false);
      top += 200;
    }
    sheet.set_save_type(SAVE_CURRENT);
    EXPECT_TRUE(sheet.DoSave(path.c_str(), 1));
    return path;
  }
  std::string printed(const std::string& sheet) {
    const std::string pdf = (dir / "text.pdf").string();
    const ProgramRun r = run_program(TSRYSHEET_PROGRAM, {sheet, "--pdf", pdf});
    EXPECT_EQ(r.status, 0) << r.err;
    return run_program("/usr/bin/pdftotext", {pdf, "-"}).out;
  }
  fs::path dir;
};

TEST_F(TextPdf, WrappedParagraphsKeepTheirWordsInOrder) {
  const std::string first =
      "The beam carries a uniform load along its whole span, and the deflection at the middle "
      "follows from the load, the span, the modulus and the second moment of the section.";
  const std::string second = "Second region:\rits own paragraphs\rin reading order.";
  const std::string text = printed(sheet_of({first, second}, 240));
  std::vector<std::string> expected = words_of(first);
  for (const std::string& w : words_of(second)) expected.push_back(w);
  EXPECT_TRUE(holds_in_order(words_of(text), expected)) << text;
}

TEST_F(TextPdf, NarrowRegionsBreakLongWordsButLoseNoLetters) {
  const std::string word = "thermodynamically";
  const std::string text = printed(sheet_of({word + " " + word}, 60));
  std::string letters;
  for (const std::string& w : words_of(text)) {
    std::string piece = w;
    if (!piece.empty() && piece.back() == '-') piece.pop_back();
    letters += piece;
  }
  EXPECT_NE(letters.find(word + word), std::string::npos) << text;
}

}  // namespace
}  // namespace tsrysheet::testing
