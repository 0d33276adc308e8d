// A collapsed area whose equation fails to calculate: the bar over it reports the error
// through its listing, calculated by the real engine.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "sheetcore/area_bar.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetcore/tessary_doc.h"

namespace {

eqRegion* add_equation(docDocument& doc, int32_t y, tree* left) {
  tree* compute = buynode(nw::COMPUTE);
  compute->hangLeft(left);
  compute->hangRight(buynullo());
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(compute);
  eq->setBox(shpBox(16, y, 100, y + 10, 16, y));
  doc.insert_region(eq, 1, true, false);
  return eq;
}

TEST(CollapsedAreaErrors, TheBarListsTheErrorOfAHiddenEquation) {
  CTessaryDoc framework;
  auto doc = std::make_unique<docDocument>(true, &framework);
  ASSERT_NE(doc->engine(), nullptr);
  doc->set_cursor({16, 96});
  doc->tsSETLOCK_CMD();
  const LockBox* area = doc->locked_areas().find_at_y(96);
  ASSERT_NE(area, nullptr);
  const int32_t start_top = area->start->getBox().top();
  eqRegion* fine = add_equation(*doc, area->start->getBox().bottom() + 4, buyname("1"));
  eqRegion* failing = add_equation(*doc, area->start->getBox().bottom() + 20, buyname("nowhere_defined"));
  doc->Recalculate();
  ASSERT_FALSE(fine->erron());
  ASSERT_TRUE(failing->erron());
  const void* owner = nullptr;
  const char* text = nullptr;
  int x = 0, y = 0;
  ASSERT_TRUE(failing->getErrorInfo(owner, text, x, y));
  ASSERT_NE(text, nullptr);

  doc->set_cursor({16, start_top + 2});
  doc->tsCOLLAPSE_LOCKREGIONPAIR();
  AreaBar* bar = nullptr;
  for (docRegion* r = doc->first_region(); r != nullptr && bar == nullptr; r = docDocument::next_region(r))
    bar = dynamic_cast<AreaBar*>(r);
  ASSERT_NE(bar, nullptr);
  // The bar itself loaded nothing: its own flag stays clear.
  EXPECT_EQ(bar->erron(), 0);
  std::ostringstream out;
  bar->printf(out);
  EXPECT_EQ(out.str(), "CollapseBar, containing these regions: \n{\n"
                       "Lock region\n"
                       "eqRegion\n"
                       "eqRegion, error = " + std::string(text) + "\n"
                       "Lock region\n"
                       "}\n");
}

}  // namespace
