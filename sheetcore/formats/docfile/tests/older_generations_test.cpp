// A worksheet holding the nodes each older generation lacks, saved in every generation and
// opened again: each equation comes back as itself where the generation holds it and as a
// picture of itself where it does not, and the save names every picture.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "docfile/region_generations.h"
#include "docfile_fixture.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "tree_print.h"

namespace {

// An equation and the generations that cannot hold it.
struct Row {
  const char* tree_text;
  std::vector<uint16_t> pictured_in;
};

const std::vector<Row> kRows = {
    {"(DEFINE a (PLUS 1 (TIMES 2 x)))", {}},
    {"(DEFINE (PAIR f (PARENS - x)) (VBINDSUM (BIND 1 3) (BIND i (POWER i x))))", {}},
    {"(DEFINE s \"hello\")", {}},
    {"(DEFINE e (PAIR READPRN (PARENS - \"my data.prn\")))", {}},
    {"(DEFINE b (AND a a))", {30600, 30800}},
    {"(DEFINE o (OR a a))", {30600, 30800}},
    {"(DEFINE x2 (XOR a a))", {30600, 30800}},
    {"(DEFINE n (NOT - a))", {30600, 30800}},
    {"(DEFINE m (MIXEDNUM 1 (DIVIDE 1 2)))", {30900}},
    {"(DEFINE (PAIR g (PARENS - x)) (PROGRAM (ONERROR (DIVIDE 1 x) 0) -))", {}},
    {"(DEFINE (PAIR h (PARENS - x)) (PROGRAM (RETURN - x) -))", {}},
    {"(DEFINE v (LIST 1 2))", {}},
};

const uint16_t kGenerations[] = {30402, 30600, 30800, 30900, 30905, 31000, 31005, 31100};

// Whether the message names the region at the place (each name ends in ';' or the final '.').
bool names(const std::string& message, const std::string& place) {
  return message.find(place + ";") != std::string::npos || message.find(place + ".") != std::string::npos;
}

class OlderGenerations : public BodyTest {};

TEST_F(OlderGenerations, EachRegionComesBackAsItselfOrAsThePictureTheGenerationNeeds) {
  for (const uint16_t generation : kGenerations) {
    SCOPED_TRACE(generation);
    auto doc = new_document();
    std::vector<std::string> printed;
    int y = 16;
    for (const Row& row : kRows) {
      eqRegion* eq = sheet_testing::add_equation(*doc, y, row.tree_text, 16, false);
      ASSERT_NE(eq, nullptr) << row.tree_text;
      printed.push_back(print_tree(eq->expression()));
      y += 48;
    }
    sink.texts.clear();
    std::vector<uint8_t> bytes;
    try {
      bytes = save(*doc, generation);
    } catch (const WorksheetArchiveException& e) {
      FAIL() << "not saved: code " << e.serial_code << " " << e.what << " " << sink.last_text();
    }
    const std::string warning = sink.texts.empty() ? std::string() : sink.texts.back();
    std::unique_ptr<docDocument> back;
    try {
      back = open(bytes);
    } catch (const WorksheetArchiveException& e) {
      FAIL() << "not opened: code " << e.serial_code << " " << e.what << " " << sink.last_text();
    }

    size_t i = 0;
    for (docRegion* r = back->first_region(); r != nullptr; r = docDocument::next_region(r), ++i) {
      ASSERT_LT(i, kRows.size());
      const Row& row = kRows[i];
      SCOPED_TRACE(row.tree_text);
      const bool pictured = std::count(row.pictured_in.begin(), row.pictured_in.end(), generation) != 0;
      const std::string place = "math region at 16, " + std::to_string(16 + 48 * static_cast<int>(i));
      if (pictured) {
        EXPECT_EQ(r->castToEq(), nullptr);
        EXPECT_EQ(r->region_type(), RK_BITMAP) << r->getType();
        EXPECT_TRUE(names(warning, place)) << warning;
      } else {
        ASSERT_NE(r->castToEq(), nullptr);
        EXPECT_EQ(print_tree(r->castToEq()->expression()), printed[i]);
        EXPECT_FALSE(names(warning, place)) << warning;
      }
    }
    EXPECT_EQ(i, kRows.size());
    // The open worksheet keeps its own regions.
    EXPECT_EQ(sheet_testing::equations(*doc).size(), kRows.size());
  }
}

// A locked area has no text form (its password would be written in the clear) and no
// generation before 30800 holds a collapse bar.
TEST_F(OlderGenerations, MarkersAndBarsByGeneration) {
  auto doc = new_document();
  doc->set_cursor({16, 96});
  doc->tsSETLOCK_CMD();
  const LockBox* area = doc->locked_areas().find_at_y(96);
  ASSERT_NE(area, nullptr);
  Lock& start = *area->start;
  EXPECT_TRUE(region_fits_generation(start, 30402));
  std::string password = "pw";
  ASSERT_EQ(doc->lock_cmd(password, 0), 1);
  EXPECT_FALSE(region_fits_generation(start, 30402));
  EXPECT_TRUE(region_fits_generation(start, 30600));
  EXPECT_TRUE(region_fits_generation(start, 31100));
  CollapseBar bar;
  for (const auto& [generation, fits] : std::vector<std::pair<uint16_t, bool>>{
           {30402, false}, {30600, false}, {30800, true}, {30900, true}, {31100, true}})
    EXPECT_EQ(region_fits_generation(bar, generation), fits) << generation;
}

// A tree of the wrong shape (NOT holding its operand on the side it has none) is refused with
// the same message whether a binary file or a text-generation file holds it, each naming its
// place: the byte of the binary file, the line of the text body's region.
TEST_F(OlderGenerations, TreesOfTheWrongShapeAreRefusedAlikeInEveryGeneration) {
  auto doc = new_document();
  sheet_testing::add_equation(*doc, 16, "(DEFINE n (NOT a))", 16, false);
  const std::string text = ".TSRY 30402 1 90\n.EQN 1 1 2 0 0 0\na:1\n.EQN 1 1 3 0 0 0\nb:{57}\x1B\x11\n";
  const std::vector<std::vector<uint8_t>> files = {save(*doc, 31100), std::vector<uint8_t>(text.begin(), text.end())};
  const char* places[] = {" before byte ", " (line 2: .EQN 1 1 2 0 0 0)"};
  for (size_t i = 0; i < files.size(); ++i) {
    try {
      open(files[i]);
      ADD_FAILURE() << "opened";
    } catch (const WorksheetArchiveException& e) {
      EXPECT_EQ(e.serial_code, 18);
      EXPECT_EQ(e.what.rfind(std::string("damaged worksheet: damaged data (code 18)") + places[i], 0), 0u) << e.what;
    }
  }
}

// A region a generation cannot hold and of which no picture can be drawn fails the save with
// one message naming it and why; nothing is shown before.
TEST_F(OlderGenerations, ARegionNeitherHeldNorPicturedNamesTheFailedSave) {
  for (const uint16_t generation : {uint16_t{30600}, uint16_t{31100}}) {
    SCOPED_TRACE(generation);
    auto doc = new_document();
    sheet_testing::add_equation(*doc, 16, "(DEFINE a 1)", 16, false);
    RegionObj<docRegion>* blank = RegionObj<docRegion>::create();
    blank->setBox(shpBox(80, 96, 80, 96, 80, 96));
    doc->insert_region(blank, 0, false, false);
    sink.texts.clear();
    try {
      save(*doc, generation);
      ADD_FAILURE() << "saved";
    } catch (const WorksheetArchiveException& e) {
      EXPECT_EQ(e.what, "region at 80, 96: this format has no form for it, and no picture of it could be drawn");
    }
    EXPECT_TRUE(sink.texts.empty());
  }
}

}  // namespace
