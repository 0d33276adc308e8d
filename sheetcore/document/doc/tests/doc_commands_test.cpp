#include <gtest/gtest.h>

#include "doc_fixture.h"

namespace {

class DocCommands : public DocTest {
 protected:
  docRegion* add(int left, int top, int right, int bottom) {
    docRegion* r = region_at(left, top, right, bottom);
    doc->insert_region(r, 1, false, false);
    return r;
  }
};

TEST_F(DocCommands, InsertAndDeleteLinesCountGridLines) {
  const struct {
    const char* text;
    int lines;
  } cases[] = {{nullptr, 1}, {"0", 1}, {"", 1}, {"3", 3}, {"-2", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text != nullptr ? c.text : "(none)");
    doc = std::make_unique<docDocument>(false, &framework);
    docRegion* below = add(16, 200, 80, 210);
    doc->set_cursor({16, 96});
    doc->tsINSERTLINE_CMD(c.text);
    EXPECT_EQ(below->getBox().top(), 200 + c.lines * kGridH);
    EXPECT_EQ(framework.undo_manager().units().back().name, "CInsLinesUndoUnit");
    doc->tsDELETELINE_CMD(c.text);
    EXPECT_EQ(below->getBox().top(), 200);
    EXPECT_EQ(framework.undo_manager().units().back().name, "CDelLinesUndoUnit");
  }
}

TEST_F(DocCommands, LinesGoBelowTheCurrentRegionsBaseline) {
  docRegion* current = add(16, 96, 80, 110);
  docRegion* below = add(16, 200, 80, 210);
  doc->set_current_region(current);
  doc->set_cursor({0, 0});
  doc->tsINSERTLINE_CMD("2");
  EXPECT_EQ(current->getBox().top(), 96);
  EXPECT_EQ(below->getBox().top(), 216);
}

TEST_F(DocCommands, RegionToRegionNavigation) {
  add(16, 40, 80, 50);
  add(16, 96, 80, 110);
  add(120, 96, 180, 110);
  const shpPoint pa{16, 40}, pb{16, 96}, pc{120, 96};
  const struct {
    const char* what;
    void (docDocument::*command)();
    shpPoint from, to;
  } cases[] = {
      {"down from a region's own point skips it", &docDocument::tsDOWNREGION_CMD, pa, pb},
      {"down along one baseline", &docDocument::tsDOWNREGION_CMD, pb, pc},
      {"down past the last", &docDocument::tsDOWNREGION_CMD, {0, 300}, pc},
      {"down from the top", &docDocument::tsDOWNREGION_CMD, {0, 0}, pa},
      {"up from below everything", &docDocument::tsUPREGION_CMD, {0, 300}, pc},
      {"up before everything", &docDocument::tsUPREGION_CMD, {0, 0}, pa},
      {"up from a region's own point", &docDocument::tsUPREGION_CMD, pc, pb},
      {"first", &docDocument::tsGOTOFIRSTREGION, {0, 300}, pa},
      {"last", &docDocument::tsGOTOLASTREGION, {0, 0}, pc},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    doc->set_cursor(c.from);
    (doc.get()->*c.command)();
    EXPECT_EQ(doc->cursor_delta(), c.to);
  }
}

TEST_F(DocCommands, UpWithoutRegionsGoesHome) {
  doc->set_cursor({40, 40});
  doc->tsUPREGION_CMD();
  EXPECT_EQ(doc->cursor_delta(), shpPoint(0, 0));
}

TEST_F(DocCommands, SelectAllLeavesLockedAreasOut) {
  docRegion* inside = add(16, 8, 80, 20);
  docRegion* a = add(16, 96, 80, 110);
  docRegion* b = add(16, 200, 80, 210);
  doc->locked_areas().lock(doc->locked_areas().add_area({0, 0}, {8000, 40}), "pw", 0);
  doc->tsSELECT_ALL_CMD();
  EXPECT_EQ(inside->getSelectState(), 0);
  EXPECT_EQ(a->getSelectState(), 2);
  EXPECT_EQ(b->getSelectState(), 2);
  EXPECT_EQ(doc->first_marked(), a);
  EXPECT_EQ(doc->last_marked(), b);
  EXPECT_EQ(doc->selection().kind(), selection_type::REGIONS);
}

TEST_F(DocCommands, ManualThenAutomatic) {
  doc->tsMANUAL_CMD();
  EXPECT_TRUE(doc->get_inhibit());
  EXPECT_EQ(GetCompStatus(), 2);
  doc->tsAUTOMATIC_CMD();
  EXPECT_FALSE(doc->get_inhibit());
  EXPECT_EQ(GetCompStatus(), 0);
}

TEST_F(DocCommands, KeyCommandsActAtTheFreeCursor) {
  doc->set_cursor({16, 96});
  doc->tsPAGEBREAK_CMD();
  ASSERT_EQ(reading_order(*doc).size(), 1u);
  EXPECT_EQ(reading_order(*doc)[0]->region_type(), RK_PAGEBREAK);
  doc->tsINSERT();  // ignored in free space
  EXPECT_EQ(reading_order(*doc).size(), 1u);
}

TEST_F(DocCommands, HighlightToggles) {
  docRegion* r = add(16, 96, 80, 110);
  doc->set_current_region(r);
  doc->tsHIGHLIGHT_EQN_CMD();
  EXPECT_NE(r->flags() & RF_HIGHLIGHT, 0u);
  doc->tsHIGHLIGHT_EQN_CMD();
  EXPECT_EQ(r->flags() & RF_HIGHLIGHT, 0u);
}

}  // namespace
