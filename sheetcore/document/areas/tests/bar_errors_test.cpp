// What a collapse bar reports: its own error flag through the error tip, and the regions it
// hides, in reading order, with the errors their equations show.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sheetcore/area_bar.h"
#include "sheetcore/document.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetcore/tessary_doc.h"

namespace {

// "name := _" at (16, top); with an error text the name is blamed for it.
eqRegion* equation(const char* name, int32_t top, const char* error = nullptr) {
  tree* compute = buynode(nw::COMPUTE);
  tree* blamed = buyname(name);
  compute->hangLeft(blamed);
  compute->hangRight(buynullo());
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(compute);
  eq->setBox(shpBox(16, top, 80, top + 10, 16, top + 8));
  if (error != nullptr) eq->eqErrCode(blamed, error);
  return eq;
}

std::string listing(const CollapseBar& bar) {
  std::ostringstream out;
  bar.printf(out);
  return out.str();
}

class BarErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    bar->Init(shpBox(40, 100, 8000, 112, 40, 112));
    doc.insert_region(bar, 1, false, false);
  }
  CTessaryDoc framework;
  docDocument doc{false, &framework};
  AreaBar* bar = RegionObj<AreaBar>::create();
};

TEST_F(BarErrors, TheFlagDrivesTheErrorInfoAndTheTip) {
  std::string text = "unchanged";
  int32_t x = -1, y = -1;
  EXPECT_EQ(bar->erron(), 0);
  EXPECT_EQ(bar->getErrorInfo(text, x, y), 0);
  EXPECT_EQ(text, "unchanged");
  bar->leave();
  EXPECT_TRUE(framework.tips_hidden().empty());

  bar->set_error(1);
  EXPECT_EQ(bar->erron(), 1);
  ASSERT_EQ(bar->getErrorInfo(text, x, y), 1);
  EXPECT_EQ(text, "file not found");
  // The bar sits at the left margin: 9 in from it, just below the bar and its margin.
  EXPECT_EQ(x, 0 + 9);
  EXPECT_EQ(y, 112 + bar->margin + 2);

  bar->active = 1;
  bar->leave();
  EXPECT_EQ(bar->active, 0);
  EXPECT_EQ(framework.tips_hidden(), (std::vector<docRegion*>{bar}));
  EXPECT_TRUE(bar->DeleteForCut());
  EXPECT_EQ(framework.tips_hidden().size(), 2u);
  EXPECT_TRUE(bar->empty_region());

  bar->Init(bar->getBox());
  EXPECT_EQ(bar->erron(), 0);
}

TEST_F(BarErrors, AnEmptyBarListsNothing) {
  EXPECT_EQ(listing(*bar), "CollapseBar, containing these regions: \n{\n}\n");
  CollapseBar* plain = RegionObj<CollapseBar>::create();
  EXPECT_EQ(listing(*plain), "CollapseBar, containing these regions: \n{\n}\n");
  plain->destroy();
}

TEST_F(BarErrors, TheListingNamesHiddenRegionsInReadingOrderWithTheirErrors) {
  docDocument* hidden = bar->shadow();
  // Inserted out of order: the listing follows the page, top to bottom.
  hidden->insert_region(equation("c", 60), 0, false, false);
  hidden->insert_region(equation("a", 10, "undefined"), 0, false, false);
  auto* page_break = RegionObj<PageBreak>::create();
  page_break->setBox(shpBox(0, 40, 8000, 44, 0, 40));
  hidden->insert_region(page_break, 0, false, false);

  // A collapsed area inside the hidden one lists its own regions in place.
  AreaBar* inner = RegionObj<AreaBar>::create();
  inner->Init(shpBox(0, 80, 8000, 92, 0, 92));
  inner->shadow()->insert_region(equation("d", 5, "must be a number"), 0, false, false);
  hidden->insert_region(inner, 0, false, false);

  EXPECT_EQ(listing(*bar),
            "CollapseBar, containing these regions: \n{\n"
            "eqRegion, error = undefined\n"
            "PageBreak\n"
            "eqRegion\n"
            "CollapseBar, containing these regions: \n{\n"
            "eqRegion, error = must be a number\n"
            "}\n"
            "}\n");
}

}  // namespace
