// A new control hosted on an equation's leaf: the leaf becomes the GUI node that holds the
// item, or stays as it was when no control can be made.
#include <gtest/gtest.h>

#include <memory>

#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_item.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"
#include "test_control/scale_control.h"

namespace {

struct ControlMakerHost final : HeadlessApplicationHost {
  ComponentItemMaker* maker = nullptr;
  ComponentItemMaker* component_items() override { return maker; }
};

// A maker that makes nothing.
struct NoItems final : ComponentItemMaker {
  CLWItem* make(FrameworkDocument*, const char*, shpPoint) override { return nullptr; }
};

class HostNewControl : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = attach_application_host(&host_);
    doc = std::make_unique<docDocument>(true, &framework);
    eq = sheet_testing::add_equation(*doc, 40, "_");
    ASSERT_NE(eq, nullptr);
    leaf = eq->topNode();
    ASSERT_NE(leaf, nullptr);
  }
  void TearDown() override {
    doc.reset();
    attach_application_host(previous_);
  }

  ControlMakerHost host_;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;
  eqRegion* eq = nullptr;
  tree* leaf = nullptr;

 private:
  ApplicationHost* previous_ = nullptr;
};

TEST_F(HostNewControl, LeafBecomesTheGuiNodeOfTheItem) {
  CLWEqItem* item = host_new_control(eq, leaf, &framework, PROGID_TestScaleControl);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(leaf->NTYPE(), uint32_t{nw::GUI});
  EXPECT_EQ(GetEqItem(leaf), item);
  EXPECT_NE(item->component_item(), nullptr);
}

TEST_F(HostNewControl, NoControlLeavesTheLeafAsItWas) {
  NoItems none;
  host_.maker = &none;
  const uint32_t before = leaf->NTYPE();
  EXPECT_EQ(host_new_control(eq, leaf, &framework, PROGID_TestScaleControl), nullptr);
  host_.maker = nullptr;
  EXPECT_EQ(leaf->NTYPE(), before);
  EXPECT_EQ(GetEqItem(leaf), nullptr);
}

}  // namespace
