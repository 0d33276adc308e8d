// Includes through the document and the real engine: a worksheet saved beside the document
// and included by a name relative to it defines the names the equations below the include use.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "locators/locator.h"
#include "platform/windows_path.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/include_cycle.h"
#include "sheetcore/wrapped_files.h"
#include "sheetmath/eq_region.h"

namespace {

namespace fs = std::filesystem;

// Worksheets name their files by Windows paths.
std::string windows(const fs::path& p) { return ts::posix_to_windows_path(p.string()); }

// Saves a worksheet of the given equations (and includes, "@name") at `path`.
void save_sheet(const fs::path& path, const std::vector<std::string>& rows) {
  docDocument sheet(false, nullptr);
  int y = 40;
  for (const std::string& row : rows) {
    if (row[0] == '@') {
      auto* include = RegionObj<Include>::create();
      include->init_from(nullptr, windows(path.parent_path() / row.substr(1)), 1);
      include->setBox(shpBox(0, y, 100, y + 10, 0, y));
      sheet.insert_region(include, 1, false, false);
    } else {
      sheet_testing::add_equation(sheet, y, row.c_str(), 0, false);
    }
    y += 40;
  }
  std::unique_ptr<tsSafeSaveFile> file(ItsFile::NewPathFileForWrite(path.c_str()));
  ASSERT_NE(file, nullptr);
  sheet.write(*file, nullptr, 31100);
  file->Commit();
}

class IncludeThroughTheEngine : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    if (HasFatalFailure()) return;
    reset_includes_in_progress();
    const char* base = std::getenv("TMPDIR");
    std::string made = std::string(base != nullptr && *base ? base : "/tmp") + "/ts_include_XXXXXX";
    std::vector<char> buffer(made.begin(), made.end());
    buffer.push_back(0);
    ASSERT_NE(mkdtemp(buffer.data()), nullptr) << made;
    folder = buffer.data();
    doc->set_file_name(Locator(windows(folder / "main.tsry")));
  }
  void TearDown() override {
    EngineDocTest::TearDown();
    std::error_code ignored;
    if (!folder.empty()) fs::remove_all(folder, ignored);
  }
  Include* include_at(int y, const char* name) {
    doc->set_cursor({0, y});
    return dynamic_cast<Include*>(doc->tsINCLUDE_CMD(name, 1));
  }
  fs::path folder;
};

TEST_F(IncludeThroughTheEngine, TheIncludedDefinitionsServeTheEquationsBelow) {
  save_sheet(folder / "defs.tsry", {"(DEFINE x 2)", "(DEFINE y (PLUS x 3))"});
  eqRegion* above = sheet_testing::add_equation(*doc, 16, "(COMPUTE y _)", 0, true);
  Include* include = include_at(80, "defs.tsry");
  ASSERT_NE(include, nullptr);
  eqRegion* below = sheet_testing::add_equation(*doc, 200, "(COMPUTE (TIMES y 2) _)", 0, true);
  doc->Recalculate();
  EXPECT_EQ(include->erron(), 0);
  ASSERT_NE(include->get_shadow_list(), nullptr);
  EXPECT_EQ(include->get_shadow_list()->kidCount(), 2u);
  EXPECT_EQ(include->target(), windows(folder / "defs.tsry"));
  EXPECT_EQ(include->relative(), 1);
  EXPECT_EQ(sheet_testing::shown_answer(below, "-"), "10");
  // Above the include the name is not defined yet.
  EXPECT_EQ(sheet_testing::shown_answer(above, "-"), "-");
  // The deep walk hands out the included equations in the include's place.
  std::vector<docRegion*> walked;
  doc->deep_regions(walked);
  ASSERT_EQ(walked.size(), 4u);
  EXPECT_EQ(walked[0], above);
  EXPECT_NE(walked[1]->castToEq(), nullptr);
  EXPECT_EQ(walked[3], below);
}

TEST_F(IncludeThroughTheEngine, ReloadingReadsTheFileAgainAndKeepsOneLink) {
  save_sheet(folder / "defs.tsry", {"(DEFINE x 2)"});
  Include* include = include_at(40, "defs.tsry");
  ASSERT_NE(include, nullptr);
  eqRegion* below = sheet_testing::add_equation(*doc, 200, "(COMPUTE (PLUS x 1) _)", 0, true);
  doc->Recalculate();
  EXPECT_EQ(sheet_testing::shown_answer(below, "-"), "3");
  save_sheet(folder / "defs.tsry", {"(DEFINE x 7)"});
  for (int i = 0; i < 2; ++i) ASSERT_EQ(include->key(1), 1);
  doc->Recalculate();
  EXPECT_EQ(sheet_testing::shown_answer(below, "-"), "8");
  size_t links = 0;
  for (size_t i = 0; i < include->attribute_count(); ++i)
    if (include->RegionAttribute(static_cast<int>(i))->kind() == 21) ++links;
  EXPECT_EQ(links, 1u);
  EXPECT_EQ(include->RegionAttribute(0)->kind(), 21);
}

TEST_F(IncludeThroughTheEngine, NestedIncludesAndIncludesOfThemselves) {
  save_sheet(folder / "inner.tsry", {"(DEFINE x 4)"});
  save_sheet(folder / "outer.tsry", {"@inner.tsry", "(DEFINE y (TIMES x 10))"});
  save_sheet(folder / "self.tsry", {"(DEFINE z 1)", "@self.tsry"});
  Include* outer = include_at(40, "outer.tsry");
  Include* self = include_at(100, "self.tsry");
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(self, nullptr);
  eqRegion* below = sheet_testing::add_equation(*doc, 200, "(COMPUTE (PLUS y z) _)", 0, true);
  doc->Recalculate();
  EXPECT_EQ(outer->erron(), 0);
  EXPECT_EQ(self->erron(), 0);
  EXPECT_EQ(sheet_testing::shown_answer(below, "-"), "41");
  // The copy of itself inside the included worksheet is refused and carries the error.
  Include* inner_self = nullptr;
  for (docDisplayableObject* o = self->get_shadow_list()->getFirstKid(); o != nullptr; o = o->getNextSib())
    if (auto* r = dynamic_cast<docRegion*>(o); r != nullptr && r->castToInclude() != nullptr)
      inner_self = r->castToInclude();
  ASSERT_NE(inner_self, nullptr);
  EXPECT_EQ(inner_self->erron(), 1);
  EXPECT_EQ(inner_self->get_shadow_list(), nullptr);
  EXPECT_FALSE(include_in_progress(inner_self->target()));
}

TEST_F(IncludeThroughTheEngine, AMissingFileShowsTheErrorAndDefinesNothing) {
  Include* include = include_at(40, "missing.tsry");
  ASSERT_NE(include, nullptr);
  eqRegion* below = sheet_testing::add_equation(*doc, 200, "(COMPUTE (PLUS x 1) _)", 0, true);
  doc->Recalculate();
  EXPECT_EQ(include->erron(), 1);
  EXPECT_EQ(include->get_shadow_list(), nullptr);
  EXPECT_TRUE(below->erron());
  std::string text;
  int32_t x = 0, y = 0;
  ASSERT_EQ(include->getErrorInfo(text, x, y), 1);
  EXPECT_EQ(text, "file not found");
  EXPECT_EQ(x, include->getBox().left() + Include::icon_width() + 9);
  EXPECT_EQ(y, include->getBox().bottom() + include->margin + 2);
}

// The document with its include saved and opened again: the include loads its worksheet when
// the document is read, and the equation below calculates as before.
TEST_F(IncludeThroughTheEngine, ASavedDocumentLoadsItsIncludeWhenOpened) {
  save_sheet(folder / "defs.tsry", {"(DEFINE x 5)"});
  ASSERT_NE(include_at(40, "defs.tsry"), nullptr);
  sheet_testing::add_equation(*doc, 200, "(COMPUTE (TIMES x x) _)", 0, true);
  doc->Recalculate();
  for (uint16_t g : {31100, 31005, 30900}) {
    SCOPED_TRACE(g);
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    doc->write(*file, nullptr, g);
    file->Rewind();
    doc->delete_regions();
    doc->read(*file, nullptr);
    doc->Recalculate();
    std::vector<docRegion*> regions = reading_order(*doc);
    ASSERT_EQ(regions.size(), 2u);
    Include* include = regions[0]->castToInclude();
    ASSERT_NE(include, nullptr);
    EXPECT_EQ(include->erron(), 0);
    EXPECT_EQ(sheet_testing::shown_answer(regions[1]->castToEq(), "-"), "25");
  }
}

}  // namespace
