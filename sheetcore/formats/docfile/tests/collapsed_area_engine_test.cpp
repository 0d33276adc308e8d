// A worksheet calculated through the real engine, its defining area collapsed and locked,
// saved in the oldest generation and opened again: the area comes back open and locked with
// the same password, and the equation below it still uses the definition.
#include <memory>
#include <string>

#include "docfile_fixture.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/area_bar.h"
#include "sheetmath/eq_region.h"

namespace {

class CollapsedAreaEngine : public BodyTest {
 protected:
  void SetUp() override {
    BodyTest::SetUp();
    doc = std::make_unique<docDocument>(true, &framework);
    ASSERT_NE(doc->engine(), nullptr) << (sink.texts.empty() ? "" : sink.texts.back());
  }
  void TearDown() override {
    doc.reset();
    BodyTest::TearDown();
  }
  void add(int y, const char* text) { sheet_testing::add_equation(*doc, y, text, 16); }
  // The answer of the last region, printed; "-" without one.
  std::string answer_below() { return sheet_testing::last_answer(*doc); }
  bool has_bar() {
    for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
      if (r->castToCollapseBar() != nullptr) return true;
    return false;
  }

  std::unique_ptr<docDocument> doc;
};

TEST_F(CollapsedAreaEngine, SavedCollapsedInTheOldestGenerationItOpensExpandedAndCalculates) {
  doc->set_cursor({16, 96});
  doc->tsSETLOCK_CMD();
  const LockBox* area = doc->locked_areas().find_at_y(96);
  ASSERT_NE(area, nullptr);
  const int32_t definition_top = area->start->getBox().bottom() + 8;
  add(definition_top, "(DEFINE x 6)");
  add(400, "(COMPUTE (TIMES x 7) _)");
  doc->Recalculate();
  ASSERT_EQ(answer_below(), "42");
  doc->set_cursor({16, 98});
  doc->tsCOLLAPSE_LOCKREGIONPAIR();
  ASSERT_TRUE(has_bar());
  std::string password = "se cret";
  ASSERT_EQ(doc->lock_cmd(password, 0), 1);

  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  doc->write(*file, nullptr, 30600);
  EXPECT_TRUE(has_bar()) << "the open worksheet stays collapsed";
  file->Rewind();
  doc->delete_regions();
  doc->locked_areas().clear();
  doc->read(*file, nullptr);
  doc->Recalculate();

  EXPECT_FALSE(has_bar());
  EXPECT_EQ(answer_below(), "42");
  const docRegion* definition = doc->first_region() != nullptr ? docDocument::next_region(doc->first_region()) : nullptr;
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(const_cast<docRegion*>(definition)->getBox().top(), definition_top);
  doc->set_cursor({16, definition_top});
  EXPECT_EQ(doc->CursorInLockedArea(), 1);
  std::string wrong = "secret";
  EXPECT_EQ(doc->unlock_cmd(wrong), 0);
  EXPECT_EQ(doc->unlock_cmd(password), 1);
  EXPECT_EQ(doc->CursorInUnlockedArea(), 1);
}

}  // namespace
