#include <gtest/gtest.h>

#include <string>

#include "legacy_fixture.h"
#include "sheetcore/include_loading.h"
#include "sheetcore/page_model.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/text_region.h"
#include "sheetcore/window_proxy.h"

namespace {

using LegacyRead = LegacyTest;

LineEquation* as_eq(docRegion* r) { return static_cast<LineEquation*>(r); }

// Equations, a page break, an include and an attribute block, with commands between regions.
const char kMixedBody[] =
    ".TSRY 304020000 1 90 20 0\n"
    ".CMD SMART_MATH 1\n"
    ".CMD RULE_PACK symbolic\n"
    ".EQN 3 2 5 0 1 1\n"
    "a:=1\n"
    ".ATT\n"
    ".STATUS hello there\n"
    ".ATT_END\n"
    ".CMD SOMETHING 2\n"
    ".PBK 2 0 6 0 0 0\n"
    "C x1,1,0,0\n"
    ".EQN 4 1 7 0 0 0\n"
    "b:=2\n"
    ".INC 3 -1 8 0 0\n"
    "lib.tsd\n";

TEST_F(LegacyRead, RegionsArePlacedFromTheirOffsets) {
  const LegacyReadResult r = read(kMixedBody);
  ASSERT_EQ(r.code, 0) << r.stopped_at;
  EXPECT_FALSE(r.partial);
  EXPECT_EQ(legacy_body_version(), 304020000u);
  const auto all = regions();
  ASSERT_EQ(all.size(), 4u);

  EXPECT_EQ(as_eq(all[0])->line, "a:=1");
  EXPECT_EQ(all[0]->getBox().left(), 16);
  EXPECT_EQ(all[0]->getBox().alignPtY(), 24);
  EXPECT_EQ(all[0]->get_region_tag(), 5u);
  EXPECT_EQ(all[0]->GetFlag(RF_HIGHLIGHT), 1);
  EXPECT_EQ(all[0]->getSelectState(), 2);
  ASSERT_NE(all[0]->RegionAttribute(0), nullptr);
  EXPECT_EQ(all[0]->RegionAttribute(0)->status_text().value_or(""), "hello there");

  // The page break spans the page at its line; the next offsets count from where it was read.
  ASSERT_NE(all[1]->castToPBreak(), nullptr);
  EXPECT_EQ(all[1]->getBox().left(), 0);
  EXPECT_EQ(all[1]->getBox().right(), 8000);
  EXPECT_EQ(all[1]->getBox().alignPtY(), 40);

  EXPECT_EQ(as_eq(all[2])->line, "b:=2");
  EXPECT_EQ(all[2]->getBox().left(), 24);
  EXPECT_EQ(all[2]->getBox().alignPtY(), 72);
  EXPECT_EQ(all[2]->GetFlag(RF_HIGHLIGHT), 0);
  EXPECT_EQ(all[2]->getSelectState(), 0);

  ASSERT_NE(all[3]->castToInclude(), nullptr);
  EXPECT_EQ(all[3]->getBox().left(), 16);
  EXPECT_EQ(all[3]->getBox().alignPtY(), 96);
  ASSERT_NE(all[3]->RegionAttribute(0), nullptr);
  EXPECT_EQ(all[3]->RegionAttribute(0)->kind(), kIncludeLinkKind);
  EXPECT_STREQ(all[3]->RegionAttribute(0)->command(), "lib.tsd");

  EXPECT_EQ(doc->get_last_region_tag(), 20u);
  EXPECT_FALSE(doc->get_reading());
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(LegacyRead, PastedBodiesAndEveryAcceptedTag) {
  for (const char* tag : {"TSRY", "TSD", "PAST"}) {
    doc = std::make_unique<docDocument>(false, &framework);
    const std::string body = std::string(".OLE_PASTE\n.SKIPPED 1 2 3\nignored\n.") + tag +
                             " 30402 1 90\n.EQN 1 1 3 0 0 0\nx:=3\n";
    const LegacyReadResult r = read(body);
    ASSERT_EQ(r.code, 0) << tag;
    ASSERT_EQ(regions().size(), 1u) << tag;
    EXPECT_EQ(as_eq(regions()[0])->line, "x:=3");
  }
}

TEST_F(LegacyRead, RegionKindsByTag) {
  struct Case {
    const char* tag;
    const char* body;
    int kind;
  };
  const Case cases[] = {
      {"PBK", "C x1,1,0,0\n", RK_PAGEBREAK},
      {"TXT", "C x1,1,0,0\n", RK_PAGEBREAK},
      {"TXB", "C x1,1,0,0\n", RK_PAGEBREAK},
      {"LOC", "_ 1 0 _\n", RK_LOCK},
      {"INC", "other.tsd\n", RK_INCLUDE},
      {"EQN", "y:=4\n", RK_EQUATION},
  };
  for (const Case& c : cases) {
    doc = std::make_unique<docDocument>(false, &framework);
    reset_area_marker_pairing();
    const LegacyReadResult r = read(std::string(".TSRY 30402 1 90\n.") + c.tag + " 1 1 3 0 0 0\n" + c.body);
    ASSERT_EQ(r.code, 0) << c.tag << " " << r.stopped_at;
    ASSERT_EQ(regions().size(), 1u) << c.tag;
    EXPECT_EQ(regions()[0]->region_type(), c.kind) << c.tag;
  }
  // Kinds whose bodies need more than a line are made by tag alone.
  const struct {
    const char* tag;
    int kind;
  } made[] = {{"WIP", RK_WINDOW_PROXY}, {"BMP", RK_BITMAP}, {"WMF", RK_METAFILE}};
  RecordFilePtr empty = body_file("");
  for (const auto& m : made) {
    docRegion* r = create_typed_region(*doc, m.tag, empty.get());
    ASSERT_NE(r, nullptr) << m.tag;
    EXPECT_EQ(r->region_type(), m.kind);
    static_cast<ITessaryRegion*>(r)->Release();
  }
  for (const char* none : {"OLE", "eqn", "XYZ"}) EXPECT_EQ(create_typed_region(*doc, none, empty.get()), nullptr);
}

TEST_F(LegacyRead, AreaMarkersPairIntoOneArea) {
  ASSERT_EQ(read(".TSRY 30402 1 90\n.LOC 2 0 3 0 0 0\n_ 1 0 _\n.EQN 2 1 4 0 0 0\nz:=1\n.LOC 2 0 5 0 0 0\n_ 0 0 _\n").code, 0);
  const auto all = regions();
  ASSERT_EQ(all.size(), 3u);
  ASSERT_NE(all[0]->castToLock(), nullptr);
  ASSERT_NE(all[2]->castToLock(), nullptr);
  EXPECT_EQ(all[0]->castToLock()->kind(), 1);
  EXPECT_EQ(all[2]->castToLock()->kind(), 0);
  EXPECT_FALSE(area_marker_pending());
}

TEST_F(LegacyRead, OldDocumentsAreRenumberedStretchedShiftedAndSeparated) {
  const LegacyReadResult r = read(".TSD 20000 5 90\n.EQN 2 1 9 1 0 0\na:=1\n.EQN 0 0 9 1 0 0\nb:=2\n");
  ASSERT_EQ(r.code, 0);
  EXPECT_TRUE(messages.saw("OldDocWarning"));
  ASSERT_EQ(messages.boxes[0].caption, Msg("Warning"));
  const auto all = regions();
  ASSERT_EQ(all.size(), 2u);
  // New tags in reading order, the user-added bit cleared.
  EXPECT_EQ(all[0]->get_region_tag(), 1u);
  EXPECT_EQ(all[1]->get_region_tag(), 2u);
  EXPECT_EQ(all[0]->GetFlag(RF_USER_ADDED), 0);
  // Two lines doubled (32), then the final shift of 5.
  EXPECT_EQ(all[0]->getBox().alignPtY(), 37);
  EXPECT_EQ(all[0]->getBox().left(), 8);
  // Read at the same place, the second was moved apart.
  EXPECT_GE(all[1]->getBox().top(), all[0]->getBox().bottom());
}

TEST_F(LegacyRead, Version30501SkipsTheLineAfterTheHeader) {
  doc->create_page_model();
  ASSERT_NE(doc->page_model(), nullptr);
  const float left = doc->page_model()->left_margin();
  const LegacyReadResult r = read(".TSRY 305010000 6 90\n.EQN 1 1 2 0 0 0\nskipped\n.EQN 2 2 4 0 0 0\nc:=3\n");
  ASSERT_EQ(r.code, 0);
  ASSERT_EQ(regions().size(), 1u);
  EXPECT_EQ(regions()[0]->get_region_tag(), 4u);
  EXPECT_FLOAT_EQ(doc->page_model()->left_margin(), left);

  // Other versions take the margins from the third field: 6 columns are half an inch.
  doc = std::make_unique<docDocument>(false, &framework);
  doc->create_page_model();
  ASSERT_EQ(read(".TSRY 30402 6 90\n").code, 0);
  EXPECT_FLOAT_EQ(doc->page_model()->left_margin(), 0.5f);
  EXPECT_FLOAT_EQ(doc->page_model()->right_margin(), 0.5f);
}

TEST_F(LegacyRead, RefusedBodies) {
  struct Case {
    const char* body;
    int code;
    const char* key;
  };
  const Case cases[] = {
      {".TSRY 310000000 1 90\n.EQN 1 1 2 0 0 0\nx\n", 2, "NewVersion"},
      {".DOC 30402 1 90\n.EQN 1 1 2 0 0 0\nx\n", 1, "NotTsd"},
      {".TSRY 30402\n", 1, "NotTsd"},
      // Text where the regions belong that gives none: damaged, never an empty worksheet.
      {".TSRY 30402 1 90\nnot a region\n\x01\x7f\xfe\n", 1, "TSDSynErr"},
      {".TSRY 30402 1 90\n.CMD SET TOL 0.01\n\nnot a region\n", 1, "TSDSynErr"},
  };
  for (const Case& c : cases) {
    doc = std::make_unique<docDocument>(false, &framework);
    messages.boxes.clear();
    const LegacyReadResult r = read(c.body);
    EXPECT_EQ(r.code, c.code) << c.body;
    EXPECT_FALSE(r.partial);
    EXPECT_TRUE(messages.saw(c.key)) << c.body;
    EXPECT_TRUE(regions().empty());
    EXPECT_FALSE(doc->get_reading());
  }
  EXPECT_EQ(read("").code, 1);
  EXPECT_EQ(read("no dot line at all\n").code, 1);
  // An empty worksheet, blank lines and all, is no damage.
  for (const char* empty : {".TSRY 30402 1 90\n", ".TSRY 30402 1 90\n\n  \t\n.CMD SET TOL 0.01\n"}) {
    doc = std::make_unique<docDocument>(false, &framework);
    EXPECT_EQ(read(empty).code, 0) << empty;
    EXPECT_TRUE(regions().empty());
  }
}

// Reading that stops keeps the regions before the stop and tells where it stopped.
TEST_F(LegacyRead, AStopIsAFailureWithItsLine) {
  struct Case {
    const char* stop_line;
    const char* key;
  };
  const Case cases[] = {
      {".OLE 1 1 3 0 0 0", "NoCreateRegion"},
      {".EQN 1 1 3", "TSDSynErr"},
      {".BMP 1 1 3 0 0 0", "ReadNoMemory"},  // a body that is no picture
      {".TXT 1 1 3 0 0 0", "ReadNoMemory"},  // a body line of no text form
      {".EQN 1 2000000000 3 0 0 0", "TSDSynErr"},  // a place beyond the worksheet's reach
      {".EQN -2000000000 1 3 0 0 0", "TSDSynErr"},
  };
  for (const Case& c : cases) {
    doc = std::make_unique<docDocument>(false, &framework);
    messages.boxes.clear();
    const std::string body = std::string(".TSRY 30402 1 90\n.EQN 1 1 2 0 0 0\na:=1\n") + c.stop_line +
                             "\nnot a picture\n.EQN 1 1 4 0 0 0\nb:=2\n";
    const LegacyReadResult r = read(body);
    EXPECT_EQ(r.code, 1) << c.stop_line;
    EXPECT_TRUE(r.partial);
    EXPECT_EQ(r.stopped_at, std::string("line 4: ") + c.stop_line);
    EXPECT_TRUE(messages.saw(c.key)) << c.stop_line;
    ASSERT_EQ(regions().size(), 1u) << c.stop_line;
    EXPECT_EQ(regions()[0]->get_region_tag(), 2u);
    EXPECT_FALSE(doc->get_reading());
  }
  // An attribute block before any region: nothing to give it to.
  const LegacyReadResult r = read(".TSRY 30402 1 90\n.ATT\n.STATUS s\n.ATT_END\n.EQN 1 1 4 0 0 0\nb:=2\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_FALSE(r.partial);
  EXPECT_EQ(r.stopped_at, "line 2: .ATT");
}

TEST_F(LegacyRead, AnEmptyTextRegionIsDroppedAndTheNextKeepsItsPlace) {
  ASSERT_EQ(read(".TSRY 30402 1 90\n.EQN 2 2 2 0 0 0\na:=1\n.TXT 3 1 3 0 0 0\n.EQN 1 1 4 0 0 0\nb:=2\n").code, 0);
  const auto all = regions();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1]->get_region_tag(), 4u);
  // (16, 16), then the text's (8, 24), then (8, 8) from there.
  EXPECT_EQ(all[1]->getBox().left(), 32);
  EXPECT_EQ(all[1]->getBox().alignPtY(), 48);
}

// The page division is made once the body is read, also when reading stopped part way.
TEST_F(LegacyRead, PageBreaksReadDivideThePages) {
  const std::string breaks = ".TSRY 30402 1 90\n.EQN 1 1 2 0 0 0\na:=1\n.PBK 20 0 3 0 0 0\nC x1,1,0,0\n"
                             ".EQN 5 1 4 0 0 0\nb:=2\n.PBK 30 0 5 0 0 0\nC x1,1,0,0\n";
  for (const char* tail : {"", ".OLE 1 1 9 0 0 0\n"}) {
    doc = std::make_unique<docDocument>(false, &framework);
    read(breaks + tail);
    ASSERT_EQ(regions().size(), 4u) << tail;
    const std::vector<int> read_division = doc->page_break_positions();
    EXPECT_EQ(read_division.size(), 2u) << tail;
    doc->initialize_vert_boundary_array(false);
    EXPECT_EQ(doc->page_break_positions(), read_division) << tail;
  }
}

TEST_F(LegacyRead, RegionsAboveOrLeftOfThePageMoveOnIt) {
  ASSERT_EQ(read(".TSRY 30402 1 90\n.EQN 0 -3 2 0 0 0\na:=1\n").code, 0);
  ASSERT_EQ(regions().size(), 1u);
  EXPECT_EQ(regions()[0]->getBox().left(), 0);
  EXPECT_EQ(regions()[0]->getBox().top(), 0);
}

}  // namespace
