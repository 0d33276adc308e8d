#include "sheetcore/region_obj.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "sheetcore/region_kinds.h"

namespace {

int g_destroyed = 0;

class Counted : public docRegion {
 public:
  ~Counted() override { ++g_destroyed; }
};

class Throwing : public docRegion {
 public:
  Throwing() { throw std::runtime_error("no"); }
};

TEST(RegionObj, CreatedAndDestroyedAtOnceIsDeletedAndUnlocksTheModule) {
  const int32_t before = sheetcore_live_objects();
  g_destroyed = 0;
  auto* r = RegionObj<Counted>::create();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->references(), 1u);
  EXPECT_EQ(sheetcore_live_objects(), before + 1);
  docDisplayableObject::destroy(r);
  EXPECT_EQ(g_destroyed, 1);
  EXPECT_EQ(sheetcore_live_objects(), before);
}

TEST(RegionObj, AScriptReferenceOutlivesRemovalFromItsList) {
  g_destroyed = 0;
  Counted list;  // a bare region as the holder
  auto* r = RegionObj<Counted>::create();
  list.addKid(r);
  ITessaryRegion* script = nullptr;
  ASSERT_EQ(r->QueryInterface(ITessaryRegion::iid, reinterpret_cast<void**>(&script)), S_OK);
  list.removeKid(r);
  EXPECT_EQ(g_destroyed, 0);
  EXPECT_EQ(list.kidCount(), 0u);
  // Every interface shares the one count.
  ISupportErrorInfo* info = nullptr;
  ASSERT_EQ(script->QueryInterface(ISupportErrorInfo::iid, reinterpret_cast<void**>(&info)), S_OK);
  EXPECT_EQ(info->Release(), 1u);
  EXPECT_EQ(script->Release(), 0u);
  EXPECT_EQ(g_destroyed, 1);
}

TEST(RegionObj, ConstructorExceptionReachesTheCallerWithoutALock) {
  const int32_t before = sheetcore_live_objects();
  EXPECT_THROW(RegionObj<Throwing>::create(), std::runtime_error);
  EXPECT_EQ(sheetcore_live_objects(), before);
}

TEST(RegionObj, BareRegionCountsNothingAndAnswersNoInterface) {
  Counted bare;
  void* out = &bare;
  EXPECT_EQ(bare.QueryInterface(ITessaryRegion::iid, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(bare.AddRef(), 1u);
  EXPECT_EQ(bare.Release(), 1u);
}

TEST(RegionKinds, CodesTypesAndPictures) {
  struct Case {
    docRegion* region;
    int kind;
    const char* type;
  };
  auto* inc = RegionObj<Include>::create();
  auto* wip = RegionObj<WindowProxy>::create();
  auto* wmf = RegionObj<MetafileRegion>::create();
  auto* pbr = RegionObj<PageBreak>::create();
  for (const Case& c : {Case{inc, 6, "INC"}, Case{wip, 7, "WIP"}, Case{wmf, 10, "WMF"},
                        Case{pbr, 2, "TXT"}}) {
    EXPECT_EQ(c.region->region_type(), c.kind);
    EXPECT_STREQ(c.region->getType(), c.type);
  }
  EXPECT_TRUE(wmf->empty_region());
  EXPECT_EQ(wmf->border_shown(), 0);
  EXPECT_EQ(wmf->Extent(), shpPoint(0, 0));
  wmf->setBox(shpBox(1, 2, 3, 4, 1, 4));
  EXPECT_EQ(wmf->getSelectionBox(), wmf->getBox());
  for (docRegion* r : {static_cast<docRegion*>(inc), static_cast<docRegion*>(wip),
                       static_cast<docRegion*>(wmf), static_cast<docRegion*>(pbr)})
    r->destroy();
}

}  // namespace
