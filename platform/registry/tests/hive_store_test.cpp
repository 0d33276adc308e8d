#include <sys/wait.h>
#include <unistd.h>

#include <utility>

#include "hive_store.h"
#include "registry_fixture.h"

namespace {

namespace fs = std::filesystem;
using ts::testing::read_text;
using ts::testing::RegistryTest;
using ts::testing::ScopedEnv;
using ts::testing::write_text;

std::vector<fs::path> files_starting(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  return found;
}

// Runs `body` in a child process; true when it exited with status 0.
template <class Body>
bool in_child(Body body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body() ? 0 : 1);
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class HiveStoreTest : public RegistryTest {
 protected:
  void TearDown() override {
    ts::reg::set_stop_before_rename(false);
    RegistryTest::TearDown();
  }
};

TEST_F(HiveStoreTest, WriteInterruptedBeforeTheRenameLeavesTheOldFile) {
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "K", "kept", "old"));
  const std::string before = read_text(hive_file("hkcu.reg"));
  ASSERT_FALSE(before.empty());

  ts::reg::set_stop_before_rename(true);
  EXPECT_FALSE(ts::reg_set_string(HKEY_CURRENT_USER, "K", "lost", "new"));
  EXPECT_FALSE(ts::reg_set_string(HKEY_CURRENT_USER, "K", "kept", "changed"));
  ts::reg::set_stop_before_rename(false);

  EXPECT_EQ(read_text(hive_file("hkcu.reg")), before);
  // The half-done temporary file is left as a crash would leave it, and ignored by reads.
  EXPECT_EQ(files_starting(home_.path(), "hkcu.reg.tmp").size(), 1u);
  ts::reg::clear_problem();
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "after a reset" : "same session");
    if (reset) ts::registry_reset();
    EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "K", "kept"), "old");
    EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "K", "lost", "missing"), "missing");
  }
  EXPECT_TRUE(ts::registry_last_problem().empty()) << ts::registry_last_problem();
  // The next write works as usual and removes what the interrupted ones left.
  write_text(hive_file("hkcu.reg.tmp-Ab12Z9"), "left by a crash");
  write_text(hive_file("hkcu.reg.tmp-unrelated"), "not a temporary of the hive");
  write_text(hive_file("hklm.reg.tmp-Ab12Z9"), "another hive's");
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "K", "lost", "now"));
  EXPECT_EQ(files_starting(home_.path(), "hkcu.reg.tmp-"),
            std::vector<fs::path>{hive_file("hkcu.reg.tmp-unrelated")});
  EXPECT_TRUE(fs::exists(hive_file("hklm.reg.tmp-Ab12Z9")));
  ts::registry_reset();
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "K", "lost"), "now");
}

struct Damage {
  const char* text;
  const char* where;
};

TEST_F(HiveStoreTest, DamagedFileIsReportedAndKeptAside) {
  const std::vector<Damage> cases = {
      {"; hive\n[K]\n\"v\"=sz:\"bad \\q escape\"\n", "line 3"},
      {"[K]\n\"v\"=hex:01,zz\n", "line 2"},
      {"\"v\"=sz:\"value outside a key\"\n", "line 1"},
      {"[K]\n\"v\"=sz:\"binary \x01\x02\xff junk\n", "line 2"},
      {"[K]\n\"v\"=dword:1\n\"V\"=dword:2\n", "line 3"},
  };
  for (const Damage& damage : cases) {
    SCOPED_TRACE(damage.text);
    for (const auto& aside : files_starting(home_.path(), "hkcu.reg")) fs::remove(aside);
    ts::registry_reset();
    write_text(hive_file("hkcu.reg"), damage.text);

    EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "K", "v", "fallback"), "fallback");
    const std::string problem = ts::registry_last_problem();
    EXPECT_NE(problem.find(hive_file("hkcu.reg").string()), std::string::npos) << problem;
    EXPECT_NE(problem.find(damage.where), std::string::npos) << problem;

    EXPECT_FALSE(fs::exists(hive_file("hkcu.reg")));  // never emptied in place
    const auto aside = files_starting(home_.path(), "hkcu.reg.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read_text(aside[0]), damage.text);
    EXPECT_NE(problem.find(aside[0].string()), std::string::npos) << problem;

    // The hive starts empty and takes new writes; the damaged bytes stay on disk.
    ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "K", "v", "fresh"));
    ts::registry_reset();
    EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "K", "v"), "fresh");
    EXPECT_EQ(read_text(aside[0]), damage.text);
  }
}

TEST_F(HiveStoreTest, SecondDamagedFileGetsItsOwnName) {
  for (int round = 0; round < 2; ++round) {
    write_text(hive_file("hklm.reg"), "garbage " + std::to_string(round) + "\n");
    ts::registry_reset();
    EXPECT_EQ(ts::reg_get_string(HKEY_LOCAL_MACHINE, "K", "v", "none"), "none");
  }
  const auto aside = files_starting(home_.path(), "hklm.reg.damaged-");
  ASSERT_EQ(aside.size(), 2u);
  EXPECT_NE(read_text(aside[0]), read_text(aside[1]));
}

TEST_F(HiveStoreTest, UnreadableHiveIsNeverReplaced) {
  // A folder in place of the hive file cannot be read, nor moved over by a write.
  fs::create_directories(hive_file("hkcr.reg") / "inside");
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, "K", "v", "none"), "none");
  EXPECT_NE(ts::registry_last_problem().find("hkcr.reg"), std::string::npos);
  EXPECT_FALSE(ts::reg_set_string(HKEY_CLASSES_ROOT, "K", "v", "x"));
  EXPECT_TRUE(fs::is_directory(hive_file("hkcr.reg") / "inside"));
  // Other hives are not affected.
  EXPECT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "K", "v", "x"));
}

TEST_F(HiveStoreTest, DefaultsSeedAMissingHiveOnFirstUse) {
  const std::string defaults =
      "; shipped defaults\n[Software\\Orvantis\\Tessary 11\\Default]\n\"Units\"=sz:\"SI\"\n";
  write_text(defaults_dir() / "hkcu.reg", defaults);
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary 11\\Default", "Units"), "SI");
  EXPECT_EQ(read_text(hive_file("hkcu.reg")), defaults);  // copied as it stands

  // The user's own file wins from then on, and the defaults stay untouched.
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary 11\\Default", "Units", "US"));
  ts::registry_reset();
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary 11\\Default", "Units"), "US");
  EXPECT_EQ(read_text(defaults_dir() / "hkcu.reg"), defaults);
  // A hive without a defaults file starts empty.
  EXPECT_EQ(ts::reg_get_string(HKEY_LOCAL_MACHINE, "Software\\Orvantis\\Tessary 11\\Default", "Units", "none"),
            "none");
}

// A newer installation's defaults reach a hive seeded from an older one: its classes replace the
// user's copies, the user's settings stay, and what the user added is kept.
TEST_F(HiveStoreTest, ChangedDefaultsAreTakenInOnce) {
  write_text(defaults_dir() / "hkcr.reg", "[CLSID\\{A}\\InprocServer32]\n@=sz:\"libold.so\"\n");
  write_text(defaults_dir() / "hkcu.reg", "[Settings]\n\"Units\"=sz:\"SI\"\n");
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, "CLSID\\{A}\\InprocServer32", ""), "libold.so");
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Settings", "Units"), "SI");
  ASSERT_TRUE(ts::reg_set_string(HKEY_CLASSES_ROOT, "CLSID\\{Mine}\\InprocServer32", "", "tsscript.ocx"));
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "Settings", "Units", "US"));

  write_text(defaults_dir() / "hkcr.reg",
             "[CLSID\\{A}\\InprocServer32]\n@=sz:\"libnew.so\"\n[CLSID\\{B}\\InprocServer32]\n@=sz:\"libb.so\"\n");
  write_text(defaults_dir() / "hkcu.reg", "[Settings]\n\"Units\"=sz:\"SI\"\n\"Digits\"=dword:3\n");
  ts::registry_reset();  // the next program
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, "CLSID\\{A}\\InprocServer32", ""), "libnew.so");
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, "CLSID\\{B}\\InprocServer32", ""), "libb.so");
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, "CLSID\\{Mine}\\InprocServer32", ""), "tsscript.ocx");
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Settings", "Units"), "US");
  HKEY settings = open(HKEY_CURRENT_USER, "Settings");
  EXPECT_EQ(get(settings, "Digits").second, (std::vector<BYTE>{3, 0, 0, 0}));
  EXPECT_TRUE(fs::exists(hive_file("hkcr.reg.defaults")));

  // Taken in once: a change the user makes afterwards stays.
  ASSERT_TRUE(ts::reg_set_string(HKEY_CLASSES_ROOT, "CLSID\\{A}\\InprocServer32", "", "/own/liba.so"));
  ts::registry_reset();
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, "CLSID\\{A}\\InprocServer32", ""), "/own/liba.so");
  EXPECT_TRUE(ts::registry_last_problem().empty()) << ts::registry_last_problem();
}

TEST_F(HiveStoreTest, DefaultsSeedOnAFirstWriteToo) {
  write_text(defaults_dir() / "hklm.reg", "[Shipped]\n\"a\"=dword:1\n");
  ASSERT_TRUE(ts::reg_set_string(HKEY_LOCAL_MACHINE, "Mine", "b", "x"));
  ts::registry_reset();
  HKEY key = open(HKEY_LOCAL_MACHINE, "Shipped");
  EXPECT_EQ(get(key, "a").second, (std::vector<BYTE>{1, 0, 0, 0}));
}

TEST_F(HiveStoreTest, DamagedDefaultsAreNotCopied) {
  write_text(defaults_dir() / "hkcu.reg", "[Broken\n");
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Broken", "v", "none"), "none");
  EXPECT_NE(ts::registry_last_problem().find("defaults"), std::string::npos);
  EXPECT_FALSE(fs::exists(hive_file("hkcu.reg")));
  EXPECT_EQ(read_text(defaults_dir() / "hkcu.reg"), "[Broken\n");
}

TEST_F(HiveStoreTest, AnotherProcessSeesWritesWithoutAReset) {
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "Shared", "from", "parent"));
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Shared", "from"), "parent");  // cached now

  ASSERT_TRUE(in_child([] {
    return ts::reg_get_string(HKEY_CURRENT_USER, "Shared", "from") == "parent" &&
           ts::reg_set_string(HKEY_CURRENT_USER, "Shared", "from", "child");
  }));
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Shared", "from"), "child");

  // A write after the other process's write keeps that write.
  ASSERT_TRUE(in_child([] { return ts::reg_set_string(HKEY_CURRENT_USER, "Shared", "other", "1"); }));
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "Shared", "mine", "2"));
  ts::registry_reset();
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Shared", "other"), "1");
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Shared", "mine"), "2");
}

TEST_F(HiveStoreTest, ProcessesWritingAtOnceLoseNothing) {
  constexpr int kProcesses = 4, kValues = 15;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = fork();
    if (pid == 0) {
      bool ok = true;
      for (int i = 0; i < kValues; ++i)
        ok = ts::reg_set_string(HKEY_CLASSES_ROOT, "Tessary\\Functions\\11",
                                "p" + std::to_string(p) + "v" + std::to_string(i), "x") && ok;
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  HKEY key = open(HKEY_CLASSES_ROOT, "Tessary\\Functions\\11");
  DWORD values = 0;
  ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, &values, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(values, DWORD{kProcesses * kValues});
}

TEST_F(HiveStoreTest, ReloadsAFileReplacedOnDisk) {
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "K", "v", "first"));
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "K", "v"), "first");
  write_text(hive_file("hkcu.reg.new"), "[K]\n\"v\"=sz:\"edited by hand\"\n");
  fs::rename(hive_file("hkcu.reg.new"), hive_file("hkcu.reg"));
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "K", "v"), "edited by hand");
  fs::remove(hive_file("hkcu.reg"));
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "K", "v", "gone"), "gone");
}

// What a reader keeping a value may rely on: every way the tree can change moves the count,
// reads of an unchanged hive (the file stamped anew with the same bytes too) leave it.
TEST_F(HiveStoreTest, ChangeCountMovesWithEveryChangeOfATree) {
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "K", "v", "first"));
  auto moved = [last = ts::registry_changes()]() mutable {
    const uint64_t now = ts::registry_changes();
    return std::exchange(last, now) != now;
  };
  const auto read = [] { return ts::reg_get_string(HKEY_CURRENT_USER, "K", "v", "none"); };

  EXPECT_EQ(read(), "first");
  EXPECT_FALSE(moved()) << "a read of the hive as written";
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "K", "v", "second"));
  EXPECT_TRUE(moved()) << "a write";
  EXPECT_EQ(read(), "second");
  EXPECT_FALSE(moved()) << "a read after the write";

  const std::string same = read_text(hive_file("hkcu.reg"));
  write_text(hive_file("hkcu.reg.new"), same);
  fs::rename(hive_file("hkcu.reg.new"), hive_file("hkcu.reg"));
  EXPECT_EQ(read(), "second");
  EXPECT_FALSE(moved()) << "the same bytes written anew by another program";

  write_text(hive_file("hkcu.reg.new"), "[K]\n\"v\"=sz:\"edited by hand\"\n");
  fs::rename(hive_file("hkcu.reg.new"), hive_file("hkcu.reg"));
  EXPECT_FALSE(moved()) << "nothing is looked at before a read";
  EXPECT_EQ(read(), "edited by hand");
  EXPECT_TRUE(moved()) << "a file changed on disk, seen by a read";

  fs::remove(hive_file("hkcu.reg"));
  EXPECT_EQ(read(), "none");
  EXPECT_TRUE(moved()) << "the file removed";
  EXPECT_EQ(read(), "none");
  EXPECT_FALSE(moved()) << "a hive still missing";

  ts::registry_reset();
  EXPECT_TRUE(moved()) << "a reset";
}

TEST_F(HiveStoreTest, HomeFolderIsMadeOnFirstWrite) {
  const fs::path nested = fs::path(home_.path()) / "a" / "b" / "tessary";
  ScopedEnv env("TESSARY_HOME", nested.c_str());
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "K", "v", "none"), "none");
  EXPECT_FALSE(fs::exists(nested));  // reading makes nothing
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "K", "v", "x"));
  EXPECT_TRUE(fs::exists(nested / "hkcu.reg"));
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "K", "v"), "x");
}

TEST(RegistryPaths, HomeAndDefaultsFolders) {
  ts::testing::ScopedHome home;
  {
    ScopedEnv no_home("TESSARY_HOME", nullptr);
    ScopedEnv xdg("XDG_CONFIG_HOME", "/xdg/config");
    EXPECT_EQ(ts::tessary_home(), "/xdg/config/tessary");
    ScopedEnv relative_xdg("XDG_CONFIG_HOME", "relative");  // ignored, as the XDG rules say
    ScopedEnv user("HOME", "/home/someone");
    EXPECT_EQ(ts::tessary_home(), "/home/someone/.config/tessary");
  }
  EXPECT_EQ(ts::tessary_home(), home.path());
  {
    ScopedEnv defaults("TESSARY_DEFAULTS", "/opt/defaults");
    EXPECT_EQ(ts::registry_defaults_dir(), "/opt/defaults");
  }
  ScopedEnv no_defaults("TESSARY_DEFAULTS", nullptr);
  // A build tree keeps everything in its module folder.
  EXPECT_EQ(fs::weakly_canonical(ts::registry_defaults_dir()), fs::weakly_canonical(fs::path(TS_MODULE_DIR) / "defaults"));
  // An installed tree: the modules in <prefix>/lib/tessary, the defaults in <prefix>/share/tessary.
  const fs::path prefix = fs::path(home.path()) / "prefix";
  fs::create_directories(prefix / "lib" / "tessary");
  fs::create_directories(prefix / "share" / "tessary");
  ScopedEnv modules("TESSARY_MODULE_DIR", (prefix / "lib" / "tessary").c_str());
  EXPECT_EQ(ts::registry_defaults_dir(), (prefix / "share" / "tessary" / "defaults").string());
}

TEST(RegistryPaths, ProgramsOfTheBuildTreeUseItsRegistry) {
  // This program runs from the build tree's module folder.
  EXPECT_EQ(fs::weakly_canonical(ts::build_tree_home()), fs::weakly_canonical(TS_BUILD_HOME));
  {
    ScopedEnv unset("TESSARY_HOME", nullptr);
    ts::use_build_tree_home_by_default();
    ASSERT_NE(std::getenv("TESSARY_HOME"), nullptr);
    EXPECT_EQ(fs::weakly_canonical(std::getenv("TESSARY_HOME")), fs::weakly_canonical(TS_BUILD_HOME));
  }
  {
    ScopedEnv set("TESSARY_HOME", "/elsewhere");
    ts::use_build_tree_home_by_default();
    EXPECT_STREQ(std::getenv("TESSARY_HOME"), "/elsewhere");
  }
  // Modules outside a build tree (no CMakeCache.txt beside the module folder): no default.
  ts::testing::ScopedHome outside;
  const fs::path modules = fs::path(outside.path()) / "bin";
  fs::create_directories(modules);
  fs::create_directories(fs::path(outside.path()) / "home");
  ScopedEnv module_dir("TESSARY_MODULE_DIR", modules.string());
  EXPECT_EQ(ts::build_tree_home(), "");
  ScopedEnv unset("TESSARY_HOME", nullptr);
  ts::use_build_tree_home_by_default();
  EXPECT_EQ(std::getenv("TESSARY_HOME"), nullptr);
}

}  // namespace
