// The equation debug text and the developer page values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "settings/settings_store.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/developer_views.h"
#include "sheetmath/eq_region.h"
#include "testsupport/scoped_home.h"
#include "tree_text.h"

namespace {

class EquationDebugText : public ::testing::Test {
 protected:
  void SetUp() override {
    region = RegionObj<eqRegion>::create();
    region->setBox(shpBox(64, 96, 64, 96, 64, 96));
    doc->insert_region(region, 1, false, false);
  }
  void TearDown() override { doc.reset(); }
  // The third part of the text: the tree.
  std::string tree_part() {
    const std::string text = equation_debug_text(*region);
    const size_t second = text.find("\r\n", text.find("\r\n") + 2);
    return second == std::string::npos ? std::string() : text.substr(second + 2);
  }
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
  eqRegion* region = nullptr;
};

TEST_F(EquationDebugText, ANameAloneIsQuotedAndMarkedWhereTheCursorIs) {
  region->set_expression(tree_text::parse_tree("x"));
  region->setCurrentNode(nullptr);
  EXPECT_EQ(tree_part(), "\"x\"");
  EXPECT_NE(equation_debug_text(*region).find("\r\ncnstr = 0\r\n"), std::string::npos) << "no cursor node";
  region->setCurrentNode(region->expression());
  EXPECT_EQ(tree_part(), "\"x\"<<<===");
  const std::string text = equation_debug_text(*region);
  EXPECT_EQ(text.rfind("addr = ", 0), 0u);
  EXPECT_NE(text.find("\r\ncnstr = "), std::string::npos);
  EXPECT_EQ(text.find("\r\ncnstr = 0\r\n"), std::string::npos) << "the cursor node's address";
}

TEST_F(EquationDebugText, OperandsAreIndentedByTheirParentsDepth) {
  region->set_expression(tree_text::parse_tree("(PLUS (TIMES a b) _)"));
  region->setCurrentNode(tree_text::find_text(region->expression(), "b"));
  EXPECT_EQ(tree_part(), "PLUS\r\nTIMES\r\n          \"a\"\r\n          \"b\"<<<===\r\nNULLO");
}

TEST(DebugPageValues, ReadAndWrittenInTheSettingsForm) {
  EXPECT_EQ(DebugPageValues::parse("").format(), "0 0 0 0 0 0 256 ") << "an empty setting: the defaults";
  const DebugPageValues read = DebugPageValues::parse("1 0 1\n0 1 1   64");
  EXPECT_EQ(read.format(), "1 0 1 0 1 1 64 ");
  EXPECT_EQ(DebugPageValues::parse("1 2 x 4").format(), "1 2 0 0 0 0 256 ") << "reading stops at what it cannot read";
}

TEST(DebugPageValues, NumberFieldTakesSixteenTo256) {
  struct Case {
    const char* typed;
    std::optional<unsigned> read;
  };
  const Case cases[] = {{"16", 16u}, {"256", 256u}, {" 100 ", 100u}, {"15", std::nullopt},
                        {"300", std::nullopt}, {"abc", std::nullopt}, {"20x", std::nullopt}, {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(DebugPageValues::read_number(c.typed), c.read) << c.typed;
}

TEST(DebugPageValues, CheckingTheLastBoxChecksTheSecond) {
  DebugPageValues v;
  v.set_flag(4, true);
  EXPECT_EQ(v.format(), "0 1 0 0 1 0 256 ");
  v.set_flag(4, false);
  EXPECT_EQ(v.format(), "0 1 0 0 0 0 256 ") << "clearing it leaves the second";
  v.set_flag(6, true);
  EXPECT_EQ(v.format(), "0 1 0 0 0 0 256 ");
}

TEST_F(EquationDebugText, FoundByIdentityWhileTheWorksheetHoldsTheRegion) {
  region->set_expression(tree_text::parse_tree("x"));
  const uint64_t identity = region->undo_identity();
  const std::optional<std::string> text = equation_debug_text_of(*doc, identity);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, equation_debug_text(*region));
  doc->remove_region(region);
  region = nullptr;
  EXPECT_FALSE(equation_debug_text_of(*doc, identity).has_value());
  EXPECT_FALSE(equation_debug_text_of(*doc, 0).has_value());
}

// At the program's start the stored debug page text is read and written back in its normal
// form; nothing usable stored gives the defaults.
TEST(DeveloperPagesAtStart, TheDebugSettingIsRewrittenNormalised) {
  ts::testing::ScopedHome home;
  WinIniFileData settings([](Locator& out) {
    out = Locator("C:\\prog\\bin\\tessary");
    return true;
  });
  struct Case {
    const char* stored;
    const char* rewritten;
  };
  const Case cases[] = {{"", "0 0 0 0 0 0 256 "},
                        {"1 0 1\n0 1 1   64", "1 0 1 0 1 1 64 "},
                        {"garbage", "0 0 0 0 0 0 256 "},
                        {"0 0 0 0 1 0 32 ", "0 0 0 0 1 0 32 "}};
  for (const Case& c : cases) {
    ASSERT_EQ(settings.SetPrefDebugPage(c.stored), 1);
    const DebugPageValues loaded = load_developer_pages(settings);
    std::string now;
    ASSERT_EQ(settings.GetPrefDebugPage(now), 1);
    EXPECT_EQ(now, c.rewritten) << c.stored;
    EXPECT_EQ(loaded.format(), c.rewritten);
  }
}

// The input and output page keeps nothing in "PrefPage0" and hands the application's option
// flag back as it found it.
TEST(DeveloperPagesAtStart, TheInputOutputPageKeepsNoValues) {
  ts::testing::ScopedHome home;
  WinIniFileData settings([](Locator& out) {
    out = Locator("C:\\prog\\bin\\tessary");
    return true;
  });
  reset_io_option_flag();
  EXPECT_EQ(io_option_flag(), 1) << "the application flag starts as 1";
  for (const char* stored : {"1 2 3", ""}) {
    ASSERT_EQ(settings.SetPrefPage0(stored), 1);
    const IOPageValues page = load_io_page(settings);
    EXPECT_EQ(page.flag, 0) << "the inverse of the application flag";
    EXPECT_EQ(io_option_flag(), 1);
    std::string now = "unread";
    settings.GetPrefPage0(now);
    EXPECT_EQ(now, "") << stored;
  }
  set_io_option_flag(0);
  ASSERT_EQ(settings.SetPrefPage0("x"), 1);
  load_developer_pages(settings);
  EXPECT_EQ(io_option_flag(), 0);
  std::string now;
  settings.GetPrefPage0(now);
  EXPECT_EQ(now, "") << "loaded with the debug page";
  reset_io_option_flag();
}

}  // namespace
