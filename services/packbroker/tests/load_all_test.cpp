// LoadAllFunctions: the two registry passes, their filters, precedence and the old loader.
#include <string>
#include <vector>

#include "manager_fixture.h"

namespace {

TEST_F(ManagerTest, NothingRegisteredLoadsNothing) {
  EXPECT_EQ(load_all(), std::make_pair(S_FALSE, 0));
  sXfnFuncInfo* record = reinterpret_cast<sXfnFuncInfo*>(1);
  EXPECT_EQ(fm()->GetFirst(&record), S_FALSE);
  EXPECT_EQ(record, nullptr);
}

TEST_F(ManagerTest, LoadsEveryPackAndTheLaterOneWins) {
  put(kVersionedKey, kGuidA, TEST_PACK_A);
  put(kVersionedKey, kGuidB, TEST_PACK_B);
  EXPECT_EQ(load_all(), std::make_pair(S_OK, kRecordsOfA + kRecordsOfB));
  EXPECT_EQ(pack_of(find("add")), "libpackbroker_testpack_a.so");
  EXPECT_EQ(pack_of(find("bonly")), "libpackbroker_testpack_b.so");
  EXPECT_EQ(pack_of(find("shared")), "libpackbroker_testpack_b.so");
  EXPECT_EQ(pack_of(find("shared", 9)), "libpackbroker_testpack_b.so");
}

TEST_F(ManagerTest, UnversionedKeyLoadsAfterTheVersionedOne) {
  put(kUnversionedKey, kGuidA, TEST_PACK_A);
  put(kVersionedKey, kGuidB, TEST_PACK_B);
  EXPECT_EQ(load_all(), std::make_pair(S_OK, kRecordsOfA + kRecordsOfB));
  EXPECT_EQ(pack_of(find("shared")), "libpackbroker_testpack_a.so");
}

TEST_F(ManagerTest, MissingPackIsSkippedWithOneLineReport) {
  put(kVersionedKey, kGuidA, TEST_PACK_A);
  put(kVersionedKey, kGuidC, "/nonexistent/folder/libgone.so");
  put(kVersionedKey, kGuidB, TEST_PACK_B);
  testing::internal::CaptureStderr();
  const auto result = load_all();
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, std::make_pair(S_OK, kRecordsOfA + kRecordsOfB));
  EXPECT_NE(report.find("/nonexistent/folder/libgone.so"), std::string::npos) << report;
  EXPECT_EQ(report.find('\n'), report.size() - 1) << report;
  EXPECT_EQ(pack_of(find("shared")), "libpackbroker_testpack_b.so");
}

// One registry value that points at pack B, and whether the passes load it.
struct FilterCase {
  const char* what;
  const char* key;
  std::string name;
  std::string data;
  DWORD type;
  bool loaded;
};

TEST_F(ManagerTest, RegistryFilters) {
  const std::string b = TEST_PACK_B;
  const std::string b_folder = b.substr(0, b.rfind('/') + 1);
  const std::vector<FilterCase> cases = {
      {"plain entry", kVersionedKey, kGuidB, b, REG_SZ, true},
      {"unversioned key", kUnversionedKey, kGuidB, b, REG_SZ, true},
      {"excluded identifier", kVersionedKey, "{9AA536F4-0FB1-11d2-A686-C4704F000000}", b, REG_SZ,
       false},
      {"excluded identifier, other key", kUnversionedKey, "{F71C21D6-0FBC-11d2-A687-BE2B0B000000}",
       b, REG_SZ, false},
      {"excluded identifier in upper case", kVersionedKey, "{9AA536F4-0FB1-11D2-A686-C4704F000000}",
       b, REG_SZ, true},
      {"expandable string", kVersionedKey, kGuidB, b, REG_EXPAND_SZ_TYPE, false},
      {"binary data", kVersionedKey, kGuidB, b, REG_BINARY, false},
      {"default value", kVersionedKey, "", b, REG_SZ, false},
      {"name not a class identifier", kVersionedKey, "packb", b, REG_SZ, false},
      {"name without braces", kVersionedKey, "6D3C1F11-2A4B-4c5d-8E6F-7A8B9C0D1E2F", b, REG_SZ,
       false},
      {"old loader file name", kVersionedKey, kGuidB, b_folder + "oldxfnd.dll", REG_SZ, false},
      {"old loader file name, other key", kUnversionedKey, kGuidB, b_folder + "liboldxfn.so",
       REG_SZ, false},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.what);
    ts::testing::ScopedHome home;
    auto manager = ts::make_com<packbroker::CProFunctionManager>();
    put(c.key, c.name, c.data, c.type);
    int32_t count = -1;
    testing::internal::CaptureStderr();
    const HRESULT hr = manager->LoadAllFunctions(&count);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(hr, c.loaded ? S_OK : S_FALSE);
    EXPECT_EQ(count, c.loaded ? kRecordsOfB : 0);
  }
}

TEST_F(ManagerTest, OldLoaderLoadsOnceAndLast) {
  const ScopedEnv module_dir("TESSARY_MODULE_DIR", TEST_OLD_LOADER_DIR);
  name_user_libraries("XfnPath", "1");
  const std::string old_loader = std::string(TEST_OLD_LOADER_DIR) + "/liboldxfn.so";
  put(kVersionedKey, kGuidC, old_loader);  // skipped: its file name names the old loader
  put(kVersionedKey, kGuidA, TEST_PACK_A);
  put(kUnversionedKey, kGuidB, TEST_PACK_B);
  EXPECT_EQ(load_all(), std::make_pair(S_OK, kRecordsOfA + kRecordsOfB + 2));
  EXPECT_EQ(pack_of(find("shared")), "liboldxfn.so");
  EXPECT_EQ(pack_of(find("oldonly")), "liboldxfn.so");
}

TEST_F(ManagerTest, OldLoaderAloneCounts) {
  const ScopedEnv module_dir("TESSARY_MODULE_DIR", TEST_OLD_LOADER_DIR);
  name_user_libraries("UserXfnPath", "2");
  EXPECT_EQ(load_all(), std::make_pair(S_OK, 2));
}

// The old loader's functions come from the user libraries the settings name: it is loaded
// only when a group names one.
TEST_F(ManagerTest, OldLoaderLoadsOnlyWhenTheSettingsNameALibrary) {
  const ScopedEnv module_dir("TESSARY_MODULE_DIR", TEST_OLD_LOADER_DIR);
  struct Case {
    const char* what;
    const char* group;  // null: no settings at all
    const char* number;
    bool loaded;
  };
  const Case cases[] = {
      {"no settings", nullptr, "", false},
      {"none named", "XfnPath", "0", false},
      {"more than two digits", "XfnPath", "100", false},
      {"not a number", "UserXfnPath", "x", false},
      {"first group", "XfnPath", "1", true},
      {"second group", "UserXfnPath", "12", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ts::testing::ScopedHome home;
    auto manager = ts::make_com<packbroker::CProFunctionManager>();
    put(kVersionedKey, kGuidB, TEST_PACK_B);
    if (c.group != nullptr) name_user_libraries(c.group, c.number);
    int32_t count = 0;
    ASSERT_EQ(manager->LoadAllFunctions(&count), S_OK);
    EXPECT_EQ(count, kRecordsOfB + (c.loaded ? 2 : 0));
    sXfnFuncInfo* record = nullptr;
    EXPECT_EQ(manager->LookupN("oldonly", &record), c.loaded ? S_OK : TYPE_E_ELEMENTNOTFOUND);
  }
}

TEST_F(ManagerTest, PackWithoutCountAddsNothing) {
  put(kVersionedKey, kGuidC, TEST_PACK_NO_COUNT);
  EXPECT_EQ(load_all(), std::make_pair(S_FALSE, 0));
  EXPECT_EQ(find("ghost"), nullptr);
  EXPECT_FALSE(resident(TEST_PACK_NO_COUNT));
}

}  // namespace
