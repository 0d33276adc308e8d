// Regions that stand for a shadow list: the last equation region searched through nested
// owners, the compute list entered and left for every shadow region, the region dump.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sheetcore/shadow_region.h"
#include "sheetmath/eq_region.h"

namespace {

// A region that records the compute-list calls it gets, named by its tag.
class Recorder : public docRegion {
 public:
  Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  const char* getType() const override { return "REC"; }
  void insert_into_compute_list(docDocument*) override { log_.push_back("+" + name_); }
  void remove_from_compute_list(docDocument*) override { log_.push_back("-" + name_); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class Owner : public RegionWithComputableShadow {
 public:
  const char* getType() const override { return "OWN"; }
  Owner* with(std::initializer_list<docRegion*> inner) {
    docShadowList* list = create_shadow_list();
    for (docRegion* r : inner) list->addKid(r);
    return this;
  }
};

eqRegion* equation() { return new eqRegion(); }

TEST(ShadowLists, LastEquationIsSearchedBackwardsThroughNestedOwners) {
  eqRegion* outer_eq = equation();
  eqRegion* inner_eq = equation();
  // An inner include whose worksheet has an equation, last among the regions with one.
  Owner owner;
  owner.with({outer_eq, (new Owner)->with({inner_eq, new docRegion()}), new docRegion()});
  EXPECT_EQ(owner.get_last_eq_region(), inner_eq);

  // An inner worksheet without equations answers null and the search goes on before it.
  Owner second;
  eqRegion* before = equation();
  second.with({before, (new Owner)->with({new docRegion()}), new Owner});
  EXPECT_EQ(second.get_last_eq_region(), before);

  Owner none;
  EXPECT_EQ(none.get_last_eq_region(), nullptr);
  none.with({new docRegion()});
  EXPECT_EQ(none.get_last_eq_region(), nullptr);
}

TEST(ShadowLists, ComputeListIsEnteredAndLeftForEveryShadowRegionInOrder) {
  std::vector<std::string> log;
  Owner bar;
  bar.with({new Recorder(log, "a"), (new Owner)->with({new Recorder(log, "b")}), new Recorder(log, "c")});
  bar.insert_into_compute_list(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"+a", "+b", "+c"}));
  log.clear();
  bar.remove_from_compute_list(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"-a", "-b", "-c"}));

  Owner empty;
  empty.insert_into_compute_list(nullptr);
  empty.remove_from_compute_list(nullptr);
  EXPECT_TRUE(log.size() == 3);
}

TEST(ShadowLists, DumpListsTheRegionsInDepthOrder) {
  Owner owner;
  owner.with({new docRegion(), (new Owner)->with({equation()}), equation()});
  std::ostringstream out;
  owner.printf(out);
  EXPECT_EQ(out.str(), "docRegion\nEQN\nEQN\n");
}

}  // namespace
