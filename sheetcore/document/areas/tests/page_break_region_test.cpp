#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "draw_testing/recording_context.h"
#include "records/record_file.h"
#include "sheetcore/document.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"

namespace {

// A recording context that can stand for an off-screen memory context.
class MemoryCapableContext : public RecordingContext {
 public:
  using dspGraphicsContext::set_memory_gc;
};

class PageBreakRegion : public ::testing::Test {
 protected:
  void TearDown() override {
    if (!inserted_) brk->destroy();
  }
  void insert() {
    doc->insert_region(brk, 1, false, false);
    inserted_ = true;
  }
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
  PageBreak* brk = RegionObj<PageBreak>::create();

 private:
  bool inserted_ = false;
};

TEST_F(PageBreakRegion, InitSpansThePageBelowTheGivenBoxOneGridUnitHigh) {
  brk->Init(shpBox(120, 40, 120, 40, 120, 44));
  EXPECT_EQ(brk->getBox(), shpBox(0, 40, 8000, 40 + kGridW, 0, 44));
  EXPECT_TRUE(brk->LockedToLeftMargin());
  EXPECT_EQ(brk->allowable_stretches(), 0);
  EXPECT_FALSE(brk->empty_region());
  EXPECT_STREQ(brk->getType(), "TXT");
  EXPECT_STREQ(brk->printf(), "PageBreak");
  EXPECT_EQ(brk->getClipboardData(), nullptr);
}

TEST_F(PageBreakRegion, DrawsBackgroundAndALightGreyLineOnItsTopEdge) {
  brk->Init(shpBox(0, 100, 0, 100, 0, 100));
  RecordingContext gc;
  brk->show(&gc);
  ASSERT_EQ(gc.of("dspRectangle").size(), 1u);
  EXPECT_EQ(gc.of("dspRectangle")[0].args, (std::vector<int32_t>{0, 0, 8000, kGridW, 0xFFFFFF}));  // white fill
  const auto lines = gc.of("dspLineTo");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].args, (std::vector<int32_t>{8000, 0}));
  EXPECT_EQ(lines[0].pen_color, (tsryRGBcolor{192, 192, 192}));
  EXPECT_EQ(lines[0].pen_weight, 1);
  EXPECT_EQ(gc.of("dspMoveTo")[0].args, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(gc.live_pens(), 0);
}

TEST_F(PageBreakRegion, DrawsNothingOnPrintersMetafilesMemoryOrInAHandbook) {
  struct Case {
    const char* what;
    bool printer, metafile, memory, handbook;
  };
  for (const Case& c : {Case{"printer", true, false, false, false}, Case{"metafile", false, true, false, false},
                        Case{"memory", false, false, true, false}, Case{"handbook", false, false, false, true}}) {
    SCOPED_TRACE(c.what);
    MemoryCapableContext gc;
    gc.printer = c.printer;
    gc.metafile = c.metafile;
    gc.set_memory_gc(c.memory);
    doc->set_win_type(c.handbook ? 1 : 0);
    brk->Attach(doc.get());
    brk->show(&gc);
    EXPECT_TRUE(gc.ops.empty());
  }
}

TEST_F(PageBreakRegion, InsertionRecomputesPageBoundariesAndTellsTheViews) {
  doc->set_page_model(std::make_unique<tsPageModel>(600, 900));
  brk->Init(shpBox(0, 500, 0, 500, 0, 500));
  framework.hints().clear();
  insert();
  EXPECT_EQ(doc->vertical_boundaries(), (std::vector<int>{0, 500}));
  EXPECT_NE(std::find(framework.hints().begin(), framework.hints().end(), 13), framework.hints().end());
}

TEST_F(PageBreakRegion, PageBreakKeyPutsTheBreakBackOnItsAlignPoint) {
  brk->setBox(shpBox(0, 30, 600, 60, 0, 48));
  brk->SetFlag(RF_REMOVE_AFTER_KEY, RF_REMOVE_AFTER_KEY);
  for (int code : {-250, -82}) {
    EXPECT_EQ(brk->key(code), 1);
    EXPECT_EQ(brk->getBox(), shpBox(0, 48, 8000, 48 + kGridW, 0, 48));
    EXPECT_EQ(brk->GetFlag(RF_REMOVE_AFTER_KEY), 0);
  }
  brk->setBox(shpBox(0, 30, 600, 60, 0, 48));
  EXPECT_EQ(brk->key('a'), 0);
  EXPECT_EQ(brk->getBox(), shpBox(0, 30, 600, 60, 0, 48));
}

TEST_F(PageBreakRegion, LegacyBodyRecordReadsInBothFormsAndWritesInTheLongOne) {
  for (const char* good : {"C x1,1,0,0", "x1,1,0,0"}) EXPECT_EQ(brk->read(good), 1) << good;
  for (const char* bad : {"C x1,1,0,1", "x", "", "C y1,1,0,0"}) EXPECT_EQ(brk->read(bad), 0) << bad;
  EXPECT_EQ(brk->read(nullptr), 0);
  RecordFilePtr file = begun_memory_record_file();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(brk->write(file.get()), 1);
  std::string bytes;
  ASSERT_TRUE(record_file_to_global(file.get(), bytes));
  EXPECT_EQ(bytes.substr(0, 10), "C x1,1,0,0");
}

TEST_F(PageBreakRegion, WebFormCarriesOnlyKindAndTopLeft) {
  brk->setBox(shpBox(0, 96, 8000, 104, 0, 96));
  EXPECT_EQ(brk->export_html(),
            "<div tsd:region=\"PAGEBREAK\" STYLE=\"position:absolute;top:96;left:0;\"></div>\n");
}

}  // namespace
