#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/module.h"
#include "testsupport/scoped_env.h"

namespace fs = std::filesystem;

namespace {

const std::string kTestModuleFile = "libts_module_testmod.so";

std::string canonical(const std::string& path) { return fs::weakly_canonical(path).string(); }

std::string test_module_path() { return canonical(std::string(TS_MODULE_DIR) + "/" + kTestModuleFile); }

using ts::testing::ScopedEnv;

TEST(ModuleFolder, IsTheFolderOfTheBuiltLibraries) {
  EXPECT_EQ(canonical(ts::module_folder()), canonical(TS_MODULE_DIR));
}

TEST(ModuleFolder, EnvironmentOverrides) {
  ScopedEnv env("TESSARY_MODULE_DIR", "/nonexistent/modules");
  EXPECT_EQ(ts::module_folder(), "/nonexistent/modules");
  EXPECT_EQ(ts::resolve_module_path("ts_module_testmod"), "");
}

// An installed tree keeps its data in <prefix>/share/tessary, beside <prefix>/lib/tessary; any
// other module folder (a build tree's) holds its data itself.
TEST(DataFolder, InstalledTreeOrTheModuleFolder) {
  EXPECT_EQ(canonical(ts::data_folder()), canonical(TS_MODULE_DIR));
  char made[] = "/tmp/ts-data-folder-XXXXXX";
  ASSERT_NE(::mkdtemp(made), nullptr);
  const fs::path prefix = made;
  fs::create_directories(prefix / "lib" / "tessary");
  fs::create_directories(prefix / "other");
  const struct {
    fs::path modules;
    fs::path expected;
  } cases[] = {
      {prefix / "lib" / "tessary", prefix / "lib" / "tessary"},  // no share/tessary yet
      {prefix / "other", prefix / "other"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.modules.string());
    ScopedEnv env("TESSARY_MODULE_DIR", c.modules.c_str());
    EXPECT_EQ(ts::data_folder(), c.expected.string());
  }
  fs::create_directories(prefix / "share" / "tessary");
  for (const std::string& modules : {(prefix / "lib" / "tessary").string(), (prefix / "lib" / "tessary").string() + "/"}) {
    SCOPED_TRACE(modules);
    ScopedEnv env("TESSARY_MODULE_DIR", modules.c_str());
    EXPECT_EQ(ts::data_folder(), (prefix / "share" / "tessary").string());
  }
  fs::remove_all(prefix);
}

TEST(ResolveModulePath, WindowsNamesMapIntoTheModuleFolder) {
  for (const char* name : {"ts_module_testmod.dll", "TS_MODULE_TESTMOD.DLL", "ts_module_testmod",
                           "Ts_Module_TestMod", "libts_module_testmod.so"}) {
    SCOPED_TRACE(name);
    const std::string path = ts::resolve_module_path(name);
    ASSERT_FALSE(path.empty()) << ts::module_last_error();
    EXPECT_EQ(canonical(path), test_module_path());
  }
}

TEST(ResolveModulePath, AbsolutePathIsKept) {
  EXPECT_EQ(ts::resolve_module_path("/some/where/libx.so"), "/some/where/libx.so");
}

TEST(ResolveModulePath, RefusesNamesOutsideTheModuleFolder) {
  for (const char* name : {"libm.so.6", "c", "libc.so", "m", "", "sub/ts_module_testmod.dll",
                           "./libts_module_testmod.so", "..\\ts_module_testmod.dll",
                           "bin\\ts_module_testmod.dll", ".dll", "lib.so"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ts::resolve_module_path(name), "");
    EXPECT_FALSE(ts::module_last_error().empty());
  }
}

TEST(LoadLibrary, RefusedNamesAreNeverLoaded) {
  for (const char* name : {"libm.so.6", "c", "sub/ts_module_testmod.dll", "missing_module.dll"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LoadLibraryA(name), nullptr);
    EXPECT_NE(ts::module_last_error().find(name), std::string::npos) << ts::module_last_error();
  }
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
}

TEST(LoadLibrary, MissingAbsolutePathFailsWithReason) {
  EXPECT_EQ(LoadLibraryA("/nonexistent/libnothing.so"), nullptr);
  EXPECT_NE(ts::module_last_error().find("/nonexistent/libnothing.so"), std::string::npos);
}

TEST(LoadLibrary, BareNameAndAbsolutePathGiveTheSameModule) {
  HMODULE by_name = LoadLibraryA("ts_module_testmod.dll");
  ASSERT_NE(by_name, nullptr) << ts::module_last_error();
  HMODULE by_path = LoadLibraryA(test_module_path().c_str());
  ASSERT_NE(by_path, nullptr) << ts::module_last_error();
  EXPECT_EQ(by_name, by_path);
  EXPECT_EQ(canonical(ts::module_path(by_name)), test_module_path());

  auto answer = ts::module_symbol<int (*)()>(by_name, "ts_testmod_answer");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(GetProcAddress(by_name, "no_such_symbol"), nullptr);
  EXPECT_EQ(GetProcAddress(by_name, nullptr), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "ts_testmod_answer"), nullptr);

  EXPECT_NE(FreeLibrary(by_path), 0);
  EXPECT_NE(FreeLibrary(by_name), 0);
}

TEST(LoadLibrary, LoadsAreCountedAndPairedWithFreeLibrary) {
  HMODULE first = LoadLibraryA("ts_module_testmod");
  ASSERT_NE(first, nullptr) << ts::module_last_error();
  int* counter = reinterpret_cast<int*>(GetProcAddress(first, "ts_testmod_counter"));
  ASSERT_NE(counter, nullptr);
  *counter = 7;

  HMODULE second = LoadLibraryA("TS_MODULE_TESTMOD.DLL");
  ASSERT_EQ(second, first);
  EXPECT_NE(FreeLibrary(second), 0);
  // Still loaded: the first load holds it.
  EXPECT_EQ(*reinterpret_cast<int*>(GetProcAddress(first, "ts_testmod_counter")), 7);
  EXPECT_EQ(ts::module_path(first).empty(), false);

  EXPECT_NE(FreeLibrary(first), 0);
  // The handle is gone: look-ups and a second free fail cleanly.
  EXPECT_EQ(GetProcAddress(first, "ts_testmod_answer"), nullptr);
  EXPECT_EQ(ts::module_path(first), "");
  EXPECT_EQ(FreeLibrary(first), 0);

  // A fresh load starts from a freshly initialised module.
  HMODULE again = LoadLibraryA("ts_module_testmod");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(*reinterpret_cast<int*>(GetProcAddress(again, "ts_testmod_counter")), 0);
  EXPECT_NE(FreeLibrary(again), 0);
}

// What the load hooks saw: the handles they were called with, in order.
std::vector<HMODULE>& hooked_loads() {
  static std::vector<HMODULE> seen;
  return seen;
}
int g_hook_context = 0;
void note_hooked_load(HMODULE module, void* context) {
  if (context == &g_hook_context) hooked_loads().push_back(module);
}

class LoadHook : public ::testing::Test {
 protected:
  void SetUp() override { hooked_loads().clear(); }
  void TearDown() override { ts::forget_module_load_hook(&note_hooked_load, &g_hook_context); }
};

TEST_F(LoadHook, RunsAtEachFreshLoadOfItsModuleOnly) {
  ASSERT_TRUE(ts::when_module_loads("ts_module_testmod.dll", &note_hooked_load, &g_hook_context));
  EXPECT_TRUE(hooked_loads().empty());
  HMODULE first = LoadLibraryA(test_module_path().c_str());
  ASSERT_NE(first, nullptr) << ts::module_last_error();
  ASSERT_EQ(hooked_loads(), std::vector<HMODULE>{first});
  // A second load of a loaded module is no fresh load.
  HMODULE second = LoadLibraryA("ts_module_testmod");
  EXPECT_EQ(hooked_loads().size(), 1u);
  // Another module's load does not call it.
  HMODULE other = LoadLibraryA("tsmodule");
  EXPECT_EQ(hooked_loads().size(), 1u);
  if (other != nullptr) FreeLibrary(other);
  EXPECT_NE(FreeLibrary(second), 0);
  EXPECT_NE(FreeLibrary(first), 0);
  // Unloaded and loaded again: the module is new, and so is what it needs set up.
  HMODULE again = LoadLibraryA("ts_module_testmod");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(hooked_loads().size(), 2u);
  EXPECT_EQ(hooked_loads().back(), again);
  EXPECT_NE(FreeLibrary(again), 0);
}

TEST_F(LoadHook, RunsAtOnceForALoadedModuleAndNotAfterItIsForgotten) {
  HMODULE loaded = LoadLibraryA("ts_module_testmod");
  ASSERT_NE(loaded, nullptr) << ts::module_last_error();
  ASSERT_TRUE(ts::when_module_loads(test_module_path(), &note_hooked_load, &g_hook_context));
  EXPECT_EQ(hooked_loads(), std::vector<HMODULE>{loaded});
  EXPECT_NE(FreeLibrary(loaded), 0);
  ts::forget_module_load_hook(&note_hooked_load, &g_hook_context);
  HMODULE again = LoadLibraryA("ts_module_testmod");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(hooked_loads().size(), 1u);
  EXPECT_NE(FreeLibrary(again), 0);
}

TEST_F(LoadHook, RefusedNamesAreRefused) {
  for (const char* name : {"", "sub/dir.dll", "../x.dll"}) EXPECT_FALSE(ts::when_module_loads(name, &note_hooked_load, &g_hook_context)) << name;
  EXPECT_FALSE(ts::when_module_loads("ts_module_testmod", nullptr, nullptr));
}

TEST(FreeLibrary, RejectsUnknownHandles) {
  EXPECT_EQ(FreeLibrary(nullptr), 0);
  int not_a_module = 0;
  EXPECT_EQ(FreeLibrary(reinterpret_cast<HMODULE>(&not_a_module)), 0);
}

}  // namespace
