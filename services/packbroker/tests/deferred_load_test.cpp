// Packs with a name table: loaded at the first look-up of one of their names, in the
// registry's order of precedence, with a clear report when the module cannot be loaded.
#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "manager_fixture.h"
#include "pack_registry.h"
#include "platform/error_info.h"
#include "testsupport/scoped_env.h"
#include "values/pack_name_table.h"

namespace {

namespace fs = std::filesystem;
constexpr DWORD REG_MULTI_SZ_TYPE = 7;

class DeferredTest : public ManagerTest {
 protected:
  // A copy of a test pack under a name of its own in the home folder: never loaded before.
  std::string copy_of(const char* pack, const std::string& name) const {
    const std::string path = home_.path() + "/" + name;
    fs::copy_file(pack, path, fs::copy_options::overwrite_existing);
    return path;
  }

  // Registers a module under a GUID with a name table whose stamp is `stamp`.
  void register_with_names(const char* guid, const std::string& path,
                           const std::vector<std::string>& names, int classic_count,
                           const std::string& stamp) {
    put(kVersionedKey, guid, path);
    std::string data = stamp + '\0' + std::to_string(classic_count) + '\0';
    for (const std::string& name : names) data += name + '\0';
    put(ts::kPackNameTableKey, path, data, REG_MULTI_SZ_TYPE);
  }
  void register_with_names(const char* guid, const std::string& path,
                           const std::vector<std::string>& names, int classic_count) {
    register_with_names(guid, path, names, classic_count, ts::module_stamp(path));
  }

  static std::string file_of(const sXfnFuncInfo* record) {
    Dl_info info{};
    return record && dladdr(record, &info) && info.dli_fname ? info.dli_fname : "";
  }

  const std::vector<std::string> names_of_a_ = {"add",  "dup", "shared", "both",  "count",
                                                "echo", "plustol", "cwd", "fail", "throws",
                                                "Add",  "nuonly"};
  const std::vector<std::string> names_of_b_ = {"shared", "bonly"};
};

TEST_F(DeferredTest, PackLoadsAtTheFirstLookUpOfOneOfItsNames) {
  const std::string a = copy_of(TEST_PACK_A, "deferred_a1.so");
  const std::string b = copy_of(TEST_PACK_B, "deferred_b1.so");
  register_with_names(kGuidA, a, names_of_a_, kRecordsOfA);
  register_with_names(kGuidB, b, names_of_b_, kRecordsOfB);

  EXPECT_EQ(load_all(), std::make_pair(S_OK, kRecordsOfA + kRecordsOfB));
  EXPECT_FALSE(resident(a.c_str()));
  EXPECT_FALSE(resident(b.c_str()));

  EXPECT_EQ(file_of(find("add")), a);
  EXPECT_TRUE(resident(a.c_str()));
  EXPECT_FALSE(resident(b.c_str()));
  EXPECT_EQ(find("nosuchname"), nullptr);
  EXPECT_FALSE(resident(b.c_str()));

  // The first use answers as an eagerly loaded pack does: here through the entry point.
  sXfnFuncInfo* both = find("both", 9);
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both, entry_of(a.c_str(), "theXfn", 3));
  EXPECT_EQ(find("both"), entry_of(a.c_str(), "theNuXfn", 0));
  EXPECT_EQ(find("nuonly", 9), nullptr);  // the second table only
}

// The winner of a name held by two packs does not depend on which was loaded first.
TEST_F(DeferredTest, LaterPackWinsWhicheverLoadsFirst) {
  struct Case {
    const char* what;
    std::vector<const char*> first_looked_up;
  };
  const Case cases[] = {
      {"shared name first", {"shared"}},
      {"later pack first", {"bonly", "shared"}},
      {"earlier pack first", {"add", "shared"}},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ts::testing::ScopedHome home;
    auto manager = ts::make_com<packbroker::CProFunctionManager>();
    const std::string tag = std::to_string(round++);
    const std::string a = home.path() + "/order_a" + tag + ".so";
    const std::string b = home.path() + "/order_b" + tag + ".so";
    fs::copy_file(TEST_PACK_A, a);
    fs::copy_file(TEST_PACK_B, b);
    register_with_names(kGuidA, a, names_of_a_, kRecordsOfA);
    put(kUnversionedKey, kGuidB, b);  // the unversioned key comes later
    put(ts::kPackNameTableKey, b,
        ts::module_stamp(b) + '\0' + "2" + '\0' + "shared" + '\0' + "bonly" + '\0',
        REG_MULTI_SZ_TYPE);
    int32_t count = 0;
    ASSERT_EQ(manager->LoadAllFunctions(&count), S_OK);
    sXfnFuncInfo* record = nullptr;
    for (const char* name : c.first_looked_up) ASSERT_EQ(manager->LookupN(name, &record), S_OK);
    ASSERT_EQ(manager->LookupN("shared", &record), S_OK);
    EXPECT_EQ(file_of(record), b);
    ASSERT_EQ(manager->LookupV("shared", &record, 9), S_OK);
    EXPECT_EQ(file_of(record), b);
  }
}

TEST_F(DeferredTest, PackThatFailsToLoadGivesAClearErrorAtThatUse) {
  const std::string broken = home_.path() + "/broken_pack.so";
  std::ofstream(broken) << "not a shared object\n";
  const std::string b = copy_of(TEST_PACK_B, "deferred_b3.so");
  register_with_names(kGuidC, broken, {"ghost", "shared"}, 2);
  register_with_names(kGuidB, b, names_of_b_, kRecordsOfB);
  ASSERT_EQ(load_all().first, S_OK);

  testing::internal::CaptureStderr();
  sXfnFuncInfo* record = reinterpret_cast<sXfnFuncInfo*>(1);
  EXPECT_EQ(fm()->LookupN("ghost", &record), XFN_E_PACK_NOT_LOADED);
  EXPECT_EQ(record, nullptr);
  // The caller finds the reason as the thread's error description, at every use.
  const std::string reason = ts::take_error_description();
  EXPECT_NE(reason.find("its pack " + broken + " could not be loaded: "), std::string::npos) << reason;
  EXPECT_NE(reason.find("file too short"), std::string::npos) << reason;
  // Asked again, the same answer without a second report.
  EXPECT_EQ(fm()->LookupN("ghost", &record), XFN_E_PACK_NOT_LOADED);
  EXPECT_EQ(ts::take_error_description(), reason);
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("\"ghost\""), std::string::npos) << report;
  EXPECT_NE(report.find(broken), std::string::npos) << report;
  EXPECT_EQ(report.find('\n'), report.size() - 1) << report;

  // A name the broken pack also holds has no trustworthy winner; other packs' names answer.
  EXPECT_EQ(fm()->LookupN("shared", &record), XFN_E_PACK_NOT_LOADED);
  EXPECT_EQ(file_of(find("bonly")), b);
}

// An installed registry names packs by their modules' bare names, files of the module folder: a
// current table still defers the load.
TEST_F(DeferredTest, BareModuleNameWithACurrentTableLoadsAtTheFirstLookUp) {
  const std::string b = copy_of(TEST_PACK_B, "libdeferred_bare.so");
  ts::testing::ScopedEnv modules("TESSARY_MODULE_DIR", home_.path().c_str());
  register_with_names(kGuidB, "libdeferred_bare.so", names_of_b_, kRecordsOfB, ts::module_stamp(b));
  EXPECT_EQ(load_all(), std::make_pair(S_OK, kRecordsOfB));
  EXPECT_FALSE(resident(b.c_str()));
  EXPECT_EQ(file_of(find("bonly")), b);
  EXPECT_TRUE(resident(b.c_str()));
}

// A module that is gone keeps its table: the pack's names answer why it cannot be loaded.
TEST_F(DeferredTest, MissingModuleAnswersItsNamesWithTheReason) {
  const std::string gone = copy_of(TEST_PACK_B, "deferred_gone.so");
  register_with_names(kGuidB, gone, names_of_b_, kRecordsOfB);
  fs::remove(gone);
  testing::internal::CaptureStderr();
  ASSERT_EQ(load_all().first, S_FALSE);
  testing::internal::GetCapturedStderr();
  sXfnFuncInfo* record = nullptr;
  EXPECT_EQ(fm()->LookupN("bonly", &record), XFN_E_PACK_NOT_LOADED);
  const std::string reason = ts::take_error_description();
  EXPECT_NE(reason.find("its pack " + gone + " could not be loaded: "), std::string::npos) << reason;
  EXPECT_NE(reason.find("No such file"), std::string::npos) << reason;
  EXPECT_EQ(fm()->LookupN("nosuchname", &record), TYPE_E_ELEMENTNOTFOUND);
}

// A table that does not match its module, or none, means the pack is loaded at once.
TEST_F(DeferredTest, StaleOrMalformedTableLoadsThePackAtOnce) {
  struct Case {
    const char* what;
    bool current_stamp;  // else `stamp`
    std::string stamp;
    std::string count;
  };
  const Case cases[] = {
      {"older stamp", false, "1:2.3", "2"},
      {"no stamp", false, "", "2"},
      {"count not a number", true, "", "two"},
      {"count zero", true, "", "0"},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ts::testing::ScopedHome home;
    auto manager = ts::make_com<packbroker::CProFunctionManager>();
    const std::string b = home.path() + "/stale_b" + std::to_string(round++) + ".so";
    fs::copy_file(TEST_PACK_B, b);
    const std::string stamp = c.current_stamp ? ts::module_stamp(b) : c.stamp;
    put(kVersionedKey, kGuidB, b);
    put(ts::kPackNameTableKey, b, stamp + '\0' + c.count + '\0' + "bonly" + '\0',
        REG_MULTI_SZ_TYPE);
    int32_t count = 0;
    ASSERT_EQ(manager->LoadAllFunctions(&count), S_OK);
    EXPECT_EQ(count, kRecordsOfB);
    EXPECT_TRUE(resident(b.c_str()));
  }
}

TEST_F(DeferredTest, WalksListEveryPacksNames) {
  const std::string a = copy_of(TEST_PACK_A, "deferred_a5.so");
  const std::string b = copy_of(TEST_PACK_B, "deferred_b5.so");
  register_with_names(kGuidA, a, names_of_a_, kRecordsOfA);
  register_with_names(kGuidB, b, names_of_b_, kRecordsOfB);
  ASSERT_EQ(load_all().first, S_OK);

  std::set<std::string> listed;
  sXfnFuncInfo* record = nullptr;
  for (HRESULT hr = fm()->GetFirstN(&record); hr == S_OK; hr = fm()->GetNextN(&record))
    listed.insert(record->english_name->data.val);
  EXPECT_EQ(listed, (std::set<std::string>{"Add", "add", "bonly", "both", "count", "cwd", "dup",
                                           "echo", "fail", "nuonly", "plustol", "shared",
                                           "throws"}));
  std::set<std::string> classic;
  for (HRESULT hr = fm()->GetFirst(&record); hr == S_OK; hr = fm()->GetNext(&record))
    classic.insert(record->english_name->data.val);
  EXPECT_EQ(classic.count("nuonly"), 0u);
  EXPECT_EQ(classic.size(), listed.size() - 1);
}

// Registration writes the table the manager reads, and unregistration removes it.
TEST_F(DeferredTest, RegistrationWritesTheNameTable) {
  void* pack = dlopen(TEST_PACK_A, RTLD_NOW);
  ASSERT_NE(pack, nullptr) << dlerror();
  using Entry = HRESULT (*)();
  auto reg = reinterpret_cast<Entry>(dlsym(pack, "DllRegisterServer"));
  auto unreg = reinterpret_cast<Entry>(dlsym(pack, "DllUnregisterServer"));
  ASSERT_TRUE(reg && unreg);
  ASSERT_EQ(reg(), S_OK);
  const std::string path = TEST_PACK_A;
  const std::optional<packbroker::PackNames> table = packbroker::registered_pack_names(path);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->classic_count, kRecordsOfA);
  // Both tables' names in table order, a repeated name as often as it occurs.
  EXPECT_EQ(table->names,
            (std::vector<std::string>{"add", "dup", "shared", "both", "dup", "count", "echo",
                                      "plustol", "cwd", "fail", "throws", "Add", "both", "nuonly"}));
  EXPECT_EQ(unreg(), S_OK);
  EXPECT_FALSE(packbroker::registered_pack_names(path).has_value());
  dlclose(pack);
}

}  // namespace
