// A component class's identity and the class-table row made from it.
#include <gtest/gtest.h>

#include <cstring>

#include "lwfc/component_class.h"

namespace {

constexpr ComponentClass kSample{"1E011318-07E0-11D0-97E0-00A024CF05D1", "Loomwork.Sample.OCX"};

HRESULT make_nothing(IUnknown*, REFIID, void** object) {
  *object = nullptr;
  return E_NOTIMPL;
}

TEST(ComponentClass, TheRowNamesTheProgIdTwiceAndIsApartmentThreaded) {
  EXPECT_EQ(kSample.clsid, ts::make_guid("1E011318-07E0-11D0-97E0-00A024CF05D1"));
  for (const bool programmable : {true, false}) {
    SCOPED_TRACE(programmable);
    const ts::ClassEntry row = kSample.entry("Sample Control", make_nothing, programmable);
    EXPECT_EQ(row.clsid, kSample.clsid);
    EXPECT_STREQ(row.prog_id, "Loomwork.Sample.OCX");
    EXPECT_STREQ(row.version_independent_prog_id, "Loomwork.Sample.OCX");
    EXPECT_STREQ(row.description, "Sample Control");
    EXPECT_STREQ(row.threading_model, "Apartment");
    EXPECT_EQ(row.create, &make_nothing);
    EXPECT_EQ(row.programmable, programmable);
  }
  EXPECT_TRUE(kSample.entry("Sample Control", make_nothing).programmable);
}

}  // namespace
