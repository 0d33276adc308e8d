// The collector class as the build registry knows it.
#include "collector_fixture.h"
#include "platform/class_table.h"
#include "platform/registry.h"

namespace {

TEST(CollectorRegistration, BuildRegistryNamesTheClass) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  const std::string clsid_key = "CLSID\\{EC544903-50B9-43F5-BEDD-CDA3C286EE36}";
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, clsid_key, ""), "GarbageCollector10 Class");
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, clsid_key + "\\InprocServer32",
                               "ThreadingModel"),
            "Apartment");
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, clsid_key + "\\ProgID", ""),
            "Orvantis.GarbageCollector11");
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, clsid_key + "\\VersionIndependentProgID", ""),
            "Orvantis.GarbageCollector11");
  HKEY programmable = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, (clsid_key + "\\Programmable").c_str(), 0, KEY_READ,
                          &programmable),
            ERROR_SUCCESS);
  if (programmable) RegCloseKey(programmable);
}

TEST(CollectorRegistration, CreatedByProgIdSharesTheHeap) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  ts::ComPtr<IGarbageCollector> gc;
  ASSERT_EQ(ts::create_object(PROGID_GarbageCollector, IGarbageCollector::iid,
                              reinterpret_cast<void**>(&gc)),
            S_OK);
  ts::ComPtr<ItsAllocator> allocator;
  ASSERT_EQ(gc.QueryInterface(allocator), S_OK);

  sMatrix* m = nullptr;
  double* re = nullptr;
  ASSERT_EQ(allocator->mkDblVec(&re, 4), S_OK);
  re[3] = 9.0;
  ASSERT_EQ(allocator->mkMatrix(&m, re, nullptr, 2, 2, 32), S_OK);

  auto direct = ts::make_com<collector::CGarbageCollector>();
  sAnyval* copy = nullptr;
  ASSERT_EQ(static_cast<ItsAllocator*>(direct.Get())
                ->cp(reinterpret_cast<sAnyval*>(m), &copy, 1),
            S_OK);
  EXPECT_EQ(reinterpret_cast<sMatrix*>(copy)->data.rvp[3], 9.0);
}

}  // namespace
