// A worksheet of equations calculated by the real engine, saved region by region in every
// generation the writer offers and read into the document again: every equation calculates
// to the answer it showed before.
#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmaps/dibitmap.h"
#include "engine_fixture.h"
#include "serial_fixture.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/area_bar.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "tree_text.h"

namespace {

const char* const kSheet[] = {
    "(DEFINE x 2)",
    "(COMPUTE (PLUS x 1) _)",
    "(DEFINE (PAIR f (PARENS - t)) (PLUS t 1))",
    "(COMPUTE (PAIR f (PARENS - 3)) _)",
    "(COMPUTE (TIMES 3 ft) (OVALUE (ODISP _ _) m))",
    "(COMPUTE (TIMES (MATRIX 2 2 1 3 2 4) x) _)",
    "(DEFINE (PAIR g (PARENS - u)) (PROGRAM (PROGRAM (IFTHEN 1 (LTHAN u 0)) (IFTHEN 2 (LTHAN u 10))) (ELSE - 3)))",
    "(COMPUTE (PAIR g (PARENS - 5)) _)",
    "(COMPUTE (IDIVIDE 7 2) _)",
    "(COMPUTE (INTEGRAL (BIND 0 1) (BIND t (TIMES t t))) _)",
};

class SavedSheet : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    if (HasFatalFailure()) return;
    int y = 40;
    for (const char* row : kSheet) {
      sheet_testing::add_equation(*doc, y, row);
      y += 40;
    }
    doc->Recalculate();
  }

  std::vector<std::string> answers() const {
    std::vector<std::string> out;
    for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
      out.push_back(sheet_testing::shown_answer(r->castToEq(), "-"));
    return out;
  }
};

TEST_F(SavedSheet, EquationsReadBackCalculateToTheSameAnswers) {
  const std::vector<std::string> before = answers();
  ASSERT_EQ(before[1], "3");
  // The unit placeholder converts the answer from the first calculation on.
  ASSERT_EQ(before[4], "0.914");
  for (uint16_t g : kWriterGenerations) {
    SCOPED_TRACE(g);
    const Bytes bytes = write_with(g, [&](tsArchive& ar) {
      for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
        ar << static_cast<const tsObject*>(r);
    });
    doc->delete_regions();
    read_with(bytes, [&](tsArchive& ar) {
      for (size_t i = 0; i < std::size(kSheet); ++i)
        doc->insert_region(static_cast<docRegion*>(ar.ReadObject(&docRegion::tsclassdocRegion)), 0, true, false);
    });
    doc->Recalculate();
    EXPECT_EQ(answers(), before);
  }
}

// The whole worksheet through the document's own file form (header, body, regions of every
// kind that exists, enciphered from 31005 on): it opens with the same regions in the same
// places, the text and the picture intact, and its equations calculate as before.
TEST_F(SavedSheet, TheWholeWorksheetSavesAndOpensThroughTheDocument) {
  auto* text = RegionObj<TextRegion>::create();
  text->setBox(shpBox(200, 40, 320, 56, 200, 52));
  doc->insert_region(text, 1, true, false);
  text->insert_text("Beam check");
  auto* page_break = RegionObj<PageBreak>::create();
  page_break->Init(shpBox(0, 430, 600, 438, 0, 430));
  doc->insert_region(page_break, 1, true, false);
  auto* area = RegionObj<Lock>::create();
  area->Init(shpBox(0, 450, 600, 458, 0, 450), 1);
  doc->insert_region(area, 1, true, false);
  auto* picture = RegionObj<BitmapRegion>::create();
  auto bits = std::make_unique<ts_dibitmap>();
  ASSERT_TRUE(bits->create24(5, 3));
  picture->Init(std::move(bits), nullptr, 1);
  picture->setBox(shpBox(200, 470, 205, 473, 200, 470));
  doc->insert_region(picture, 1, true, false);
  auto* bar = RegionObj<AreaBar>::create();
  bar->setBox(shpBox(0, 500, 600, 516, 0, 500));
  bar->state().name = "folded";
  auto* folded = RegionObj<eqRegion>::create();
  folded->set_expression(tree_text::parse_tree("(DEFINE z 5)"));
  bar->shadow()->insert_region(folded, 0, false, false);
  doc->insert_region(bar, 1, true, false);
  // Every region as kind, box and answer; collapse bars left out when `bars` is false.
  const auto snapshot = [&](bool bars) {
    std::vector<std::string> out;
    const std::vector<std::string> shown = answers();
    size_t k = 0;
    for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r), ++k)
      if (bars || dynamic_cast<AreaBar*>(r) == nullptr)
        out.push_back(std::string(r->getType()) + " " + r->getBox().to_string() + " " + shown[k]);
    return out;
  };
  const auto save_and_open = [&](uint16_t g) {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    doc->write(*file, nullptr, g);
    file->Rewind();
    doc->delete_regions();
    doc->read(*file, nullptr);
    doc->Recalculate();
  };
  // Read once, markers and pictures take the size their layout gives them; from then on every
  // generation gives back the same worksheet. Newest first: 30600 holds no collapse bars, so the
  // folded region comes back in place of the bar, expanded; it goes last.
  const std::vector<std::string> before = answers();
  save_and_open(31100);
  const std::vector<std::string> regions = snapshot(true);
  ASSERT_EQ(regions.size(), std::size(kSheet) + 5);
  EXPECT_EQ(snapshot(false).size(), std::size(kSheet) + 4);
  for (auto g = std::rbegin(kWriterGenerations); g != std::rend(kWriterGenerations); ++g) {
    SCOPED_TRACE(*g);
    const std::vector<std::string> without_bars = snapshot(false);
    save_and_open(*g);
    AreaBar* read_bar = nullptr;
    for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
      if (auto* b = dynamic_cast<AreaBar*>(r)) read_bar = b;
    if (*g == 30600) {
      EXPECT_EQ(read_bar, nullptr);
      const std::vector<std::string> expanded = snapshot(false);
      ASSERT_EQ(expanded.size(), without_bars.size() + 1);
      EXPECT_TRUE(std::equal(without_bars.begin(), without_bars.end(), expanded.begin()));
      EXPECT_EQ(expanded.back().rfind("EQN 0 501 ", 0), 0u) << expanded.back();
    } else {
      EXPECT_EQ(snapshot(true), regions);
      EXPECT_EQ(snapshot(false), without_bars);
      ASSERT_NE(read_bar, nullptr);
      docRegion* inner = read_bar->shadow()->first_region();
      ASSERT_NE(inner, nullptr);
      EXPECT_NE(inner->castToEq(), nullptr);
      EXPECT_EQ(read_bar->state().name, "folded");
    }
    const TextRegion* read_text = nullptr;
    const BitmapRegion* read_picture = nullptr;
    for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r)) {
      if (auto* t = dynamic_cast<const TextRegion*>(r)) read_text = t;
      if (auto* b = dynamic_cast<const BitmapRegion*>(r)) read_picture = b;
    }
    ASSERT_NE(read_text, nullptr);
    EXPECT_EQ(read_text->text(), "Beam check");
    ASSERT_NE(read_picture, nullptr);
    ASSERT_NE(read_picture->GetDIB(), nullptr);
    EXPECT_EQ(read_picture->GetDIB()->Width(), 5u);
  }
}

}  // namespace
