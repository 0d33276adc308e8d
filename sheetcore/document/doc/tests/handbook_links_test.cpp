// Handbook links rewritten across a worksheet (included regions too), scrolling to the page's
// own regions, and the attribute dumps in both forms.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/windows_path.h"
#include "records/record_file.h"
#include "sheetcore/archive_file.h"
#include "sheetmath/eq_region.h"
#include "tree_text.h"

namespace {

namespace fs = std::filesystem;

std::string link_of(const docRegionAttribute* a) {
  std::string text;
  if (a != nullptr && a->get_locator() != nullptr) a->get_locator()->WriteNoProtocol(text, 0);
  return text;
}

class HandbookLinks : public DocTest {
 protected:
  // An equation at y carrying one attribute.
  docRegion* with_attribute(int y, int kind, const char* command) {
    auto* r = region_at<eqRegion>(0, y, 100, y + 10);
    r->set_expression(tree_text::parse_tree("(DEFINE a 1)"));
    r->RegionAttribute(new docRegionAttribute(kind, command), 0);
    doc->insert_region(r, 1, false, false);
    return r;
  }
};

TEST_F(HandbookLinks, PopupsBecomeLinksIntoThePopupsFolder) {
  docRegion* plain = with_attribute(10, RC_POPUP, "\\intro.tsry");
  docRegion* already = with_attribute(30, RC_POPUP, "popups\\x.tsry");
  docRegion* empty = with_attribute(50, RC_POPUP, nullptr);
  docRegion* other = with_attribute(70, RC_GOTO, "page2");
  // A pop-up inside an included worksheet is rewritten too.
  auto* include = RegionObj<Include>::create();
  include->setBox(shpBox(0, 90, 100, 100, 0, 90));
  docRegion* nested = region_at(0, 0, 10, 10);
  nested->RegionAttribute(new docRegionAttribute(RC_POPUP, "\\deep.tsry"), 0);
  include->create_shadow_list()->addKid(nested);
  doc->insert_region(include, 1, false, false);

  ASSERT_EQ(doc->FixupHandbookPopups("C:\\book\\"), 1);
  EXPECT_EQ(link_of(plain->RegionAttribute(0)), "C:\\book\\popups\\intro.tsry");
  EXPECT_EQ(link_of(already->RegionAttribute(0)), "C:\\book\\popups\\x.tsry");
  EXPECT_EQ(link_of(empty->RegionAttribute(0)), "");
  EXPECT_EQ(link_of(nested->RegionAttribute(0)), "C:\\book\\popups\\deep.tsry");
  for (docRegion* r : {plain, already, nested}) EXPECT_FALSE(r->RegionAttribute(0)->command_text().has_value());
  EXPECT_STREQ(other->RegionAttribute(0)->command(), "page2");
  EXPECT_EQ(other->RegionAttribute(0)->get_locator(), nullptr);
}

TEST_F(HandbookLinks, WithoutGotoLinksNothingIsConvertedOrSaved) {
  with_attribute(10, RC_POPUP, "\\intro.tsry");
  doc->set_file_name(Locator(std::string("Z:\\nowhere\\page.tsry")));
  EXPECT_EQ(doc->ConvertGotoToLink({{"intro", "x"}}), 0);
  EXPECT_EQ(doc->FixupHandbookPopups("C:\\"), 1);
  EXPECT_EQ(doc->FixupHandbookPopups("C:\\"), 0);
}

TEST_F(HandbookLinks, GotoLinksBecomeFileLinksAndThePageIsSaved) {
  std::string made = std::string(std::getenv("TMPDIR") != nullptr && *std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                     "/ts_handbook_XXXXXX";
  ASSERT_NE(mkdtemp(made.data()), nullptr);
  const fs::path page = fs::path(made) / "page.tsry";
  doc->set_file_name(Locator(ts::posix_to_windows_path(page.string())));
  docRegion* with_extension = with_attribute(10, RC_GOTO, "page2.tsry");
  docRegion* named = with_attribute(30, RC_GOTO, "intro");
  docRegion* unknown = with_attribute(50, RC_GOTO, "nowhere");
  const std::map<std::string, std::string> targets = {{"__PATH__", "C:\\book\\"}, {"intro", "C:\\book\\intro.tsry"}};
  ASSERT_EQ(doc->ConvertGotoToLink(targets), 1);
  EXPECT_EQ(with_extension->RegionAttribute(0)->kind(), RC_LINK);
  EXPECT_EQ(link_of(with_extension->RegionAttribute(0)), "C:\\book\\page2.tsry");
  EXPECT_EQ(named->RegionAttribute(0)->kind(), RC_LINK);
  EXPECT_EQ(link_of(named->RegionAttribute(0)), "C:\\book\\intro.tsry");
  EXPECT_EQ(unknown->RegionAttribute(0)->kind(), RC_GOTO);
  // The page on disk holds the links.
  ASSERT_TRUE(fs::exists(page));
  docDocument back(false, nullptr);
  std::unique_ptr<ItsFile> file(ItsFile::NewPathFile(page.c_str()));
  back.read(*file, nullptr);
  std::vector<int> kinds;
  for (docRegion* r : reading_order(back))
    kinds.push_back(r->RegionAttribute(0) != nullptr ? r->RegionAttribute(0)->kind() : -1);
  EXPECT_EQ(kinds, (std::vector<int>{RC_LINK, RC_LINK, RC_GOTO}));
  fs::remove_all(made);
}

TEST_F(HandbookLinks, TheNthRegionOfThePageScrollsIntoView) {
  docRegion* first = region_at(0, 40, 100, 50);
  docRegion* added = region_at(0, 200, 100, 210);
  docRegion* second = region_at(0, 400, 100, 410);
  for (docRegion* r : {first, added, second}) doc->insert_region(r, 1, false, false);
  added->indicate_edited();
  // The first view scrolls; another keeps its place.
  PlacedView view, other;
  view.at.origin = {30, 0};
  doc->add_view(&view);
  doc->add_view(&other);
  doc->move_to_nth_orig_reg(2);
  EXPECT_EQ(view.at.origin, shpPoint(30, 400));
  EXPECT_EQ(other.at.origin, shpPoint(0, 0));
  EXPECT_EQ(framework.hints().back(), HINT_RESULTS);
  doc->move_to_nth_orig_reg(1);
  EXPECT_EQ(view.at.origin.y, 40);
  const size_t hints = framework.hints().size();
  doc->move_to_nth_orig_reg(0);
  doc->move_to_nth_orig_reg(3);
  EXPECT_EQ(framework.hints().size(), hints);
  doc->remove_view(&other);
  doc->remove_view(&view);
  // Without a view nothing scrolls.
  doc->move_to_nth_orig_reg(2);
  EXPECT_EQ(view.at.origin.y, 40);
}

// Both forms of the dump give the same lines; the text form adds the message to an error.
class AttributeDumps : public EngineDocTest {};

TEST_F(AttributeDumps, RecordsAndTextGiveTheSameLines) {
  doc->set_file_name(Locator(std::string("C:\\book\\page.tsry")));
  auto add = [&](int y, const char* text) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(0, y, 100, y + 10, 0, y));
    doc->insert_region(eq, 1, true, false);
    return eq;
  };
  add(40, "(COMPUTE undefined_name _)");
  add(80, "(DEFINE x 2)");
  eqRegion* linked = add(120, "(COMPUTE x _)");
  linked->RegionAttribute(new docRegionAttribute(RC_GOTO, "page2"), 0);
  doc->Recalculate();

  std::string text;
  doc->DumpRegionAttrs(text);
  RecordFilePtr file = begun_memory_record_file();
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(doc->DumpRegionAttrs(file.get()), 1);
  std::string records;
  ASSERT_TRUE(record_file_to_global(file.get(), records));
  std::erase(records, '\r');

  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], ".FILE C:\\book\\page.tsry");
  EXPECT_EQ(lines[1], ".REG 0");
  ASSERT_EQ(lines[2].rfind(".ERR ", 0), 0u);
  const std::string number = lines[2].substr(5, lines[2].find(' ', 5) - 5);
  EXPECT_GT(lines[2].size(), 5 + number.size() + 1) << "the text form names the error";
  EXPECT_EQ(lines[3], ".REG 2");
  // The record form: the same lines, the error by its number alone.
  std::string expected = text;
  expected.replace(expected.find(lines[2]), lines[2].size(), ".ERR " + number);
  EXPECT_EQ(records.substr(0, expected.size()), expected);
  EXPECT_NE(text.find("page2"), std::string::npos);
}

}  // namespace
