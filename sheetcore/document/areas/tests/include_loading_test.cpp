#include "sheetcore/include_loading.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sheetcore/deep_iter.h"
#include "sheetcore/include_cycle.h"

namespace {

// A stand-in include: a shadow owner that loads its worksheet from a library of test sheets.
struct TestInclude : RegionWithComputableShadow {
  std::string file;
  int error = 0;
};

// Each sheet is a list of entries: a plain region named by its text, or "@file", an include.
using Sheets = std::map<std::string, std::vector<std::string>>;

bool read_sheet(const Sheets& sheets, const std::string& name, docShadowList& into,
                std::vector<TestInclude*>& includes);

void load(const Sheets& sheets, TestInclude& inc, std::vector<TestInclude*>& includes) {
  inc.error = load_included_worksheet(inc, inc.file, [&](docShadowList& list) {
    return read_sheet(sheets, inc.file, list, includes);
  });
}

bool read_sheet(const Sheets& sheets, const std::string& name, docShadowList& into,
                std::vector<TestInclude*>& includes) {
  auto sheet = sheets.find(name);
  if (sheet == sheets.end()) return false;
  for (const std::string& entry : sheet->second) {
    if (entry[0] == '@') {
      auto* inc = new TestInclude();
      inc->file = entry.substr(1);
      inc->set_tag_attribute(entry);
      into.addKid(inc);
      includes.push_back(inc);
      load(sheets, *inc, includes);
    } else {
      auto* r = new docRegion();
      r->set_tag_attribute(entry);
      into.addKid(r);
    }
  }
  return true;
}

class IncludeLoading : public ::testing::Test {
 protected:
  void SetUp() override { reset_includes_in_progress(); }
  void TearDown() override { reset_includes_in_progress(); }

  // The tags of a walk over a document holding "a", an include of `file` and "z".
  std::string walk_document_including(const std::string& file) {
    doc.addKid(named("a"));
    top = new TestInclude();
    top->file = file;
    top->set_tag_attribute("@" + file);
    doc.addKid(top);
    doc.addKid(named("z"));
    load(sheets, *top, includes);
    docDeepIter it(&doc);
    std::string out;
    while (docRegion* r = it.next_region()) out += r->get_tag_attribute() + " ";
    return out;
  }
  static docRegion* named(const std::string& tag) {
    auto* r = new docRegion();
    r->set_tag_attribute(tag);
    return r;
  }

  Sheets sheets;
  docShadowList doc;
  TestInclude* top = nullptr;
  std::vector<TestInclude*> includes;
};

TEST_F(IncludeLoading, NestedIncludesAreWalkedDepthFirst) {
  sheets["outer"] = {"o1", "@inner", "o2"};
  sheets["inner"] = {"i1", "i2"};
  EXPECT_EQ(walk_document_including("outer"), "a o1 i1 i2 o2 z ");
  EXPECT_EQ(top->error, 0);
  EXPECT_FALSE(include_in_progress("outer"));
}

TEST_F(IncludeLoading, AnIncludeOfItselfEndsInTheErrorFlagAndIsHandedOutItself) {
  sheets["self"] = {"s1", "@self", "s2"};
  EXPECT_EQ(walk_document_including("self"), "a s1 @self s2 z ");
  EXPECT_EQ(top->error, 0);
  ASSERT_EQ(includes.size(), 1u);
  EXPECT_EQ(includes[0]->error, 1);
  EXPECT_EQ(includes[0]->get_shadow_list(), nullptr);
}

TEST_F(IncludeLoading, AMissingFileLeavesTheErrorAndNoShadowList) {
  EXPECT_EQ(walk_document_including("missing"), "a @missing z ");
  EXPECT_EQ(top->error, 1);
  EXPECT_EQ(top->get_shadow_list(), nullptr);
}

TEST(IncludeCaption, RelativeIncludesEndWithTheMark) {
  EXPECT_EQ(include_caption("Included ", "sub/b.tsw", true), "Included sub/b.tsw(R)");
  EXPECT_EQ(include_caption("Included ", "http://h/b.tsw", false), "Included http://h/b.tsw");
}

TEST(IncludeLink, ReloadingReplacesTheOneLinkInFront) {
  TestInclude include;
  include.RegionAttribute(new docRegionAttribute(3, "other"), 0);
  set_include_link(include, "a.tsw");
  set_include_link(include, "b.tsw");
  ASSERT_EQ(include.attribute_count(), 2u);
  EXPECT_EQ(include.RegionAttribute(0)->kind(), kIncludeLinkKind);
  EXPECT_STREQ(include.RegionAttribute(0)->command(), "b.tsw");
  EXPECT_STREQ(include.RegionAttribute(1)->command(), "other");
}

}  // namespace
