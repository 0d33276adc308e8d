// Which libraries the settings name, and that nothing else is ever loaded.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "loader_fixture.h"

namespace oldxfn_test {
namespace {

namespace fs = std::filesystem;

TEST_F(LoaderTest, WithoutSettingsNoLibraryIsLoaded) {
  oldxfn::reset_for_tests();
  oldxfn::start_up();
  EXPECT_TRUE(oldxfn::adapter_open());
  EXPECT_TRUE(oldxfn::library_states().empty());
  EXPECT_EQ(oldxfn::pack_count(), 0u);
}

TEST_F(LoaderTest, NumberValuesAndTheirLimits) {
  // Three digits read as missing: nothing (and no default folder) is used.
  name_libraries("XfnPath", {fixture("fx_initdll_full")}, "100");
  EXPECT_TRUE(oldxfn::named_libraries().empty());
  // Two values, the first empty: only the second.
  name_libraries("XfnPath", {"", fixture("fx_initdll_full")});
  const auto named = oldxfn::named_libraries();
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0].path, fixture("fx_initdll_full"));
}

TEST_F(LoaderTest, ALibraryNamedInBothGroupsIsListedTwiceXfnPathFirst) {
  name_libraries("UserXfnPath", {fixture("fx_initdll_full")});
  name_libraries("XfnPath", {fixture("fx_initdll_full")});
  const auto named = oldxfn::named_libraries();
  ASSERT_EQ(named.size(), 2u);
  EXPECT_EQ(named[0].origin, 0);
  EXPECT_EQ(named[1].origin, 1);
}

// A library whose constructor leaves a mark, planted in both default folders and in a named
// folder, never runs; what is refused is reported on standard error.
TEST_F(LoaderTest, PlantedLibrariesNeverRunAndRefusalsAreReported) {
  const fs::path dir = fs::path(home_.path()) / "planted";
  fs::create_directories(dir);
  const fs::path mark = dir / "mark.txt";
  ASSERT_EQ(setenv("TS_FIXTURE_MARK", mark.c_str(), 1), 0);
  const std::string unique = "libfx_mark_" + std::to_string(getpid()) + ".so";
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path();
  std::vector<fs::path> planted = {dir / unique};
  for (const char* folder : {"xfn", "userxfn"}) {
    fs::create_directories(program / folder);
    planted.push_back(program / folder / unique);
  }
  for (const fs::path& p : planted) fs::copy_file(fixture("fx_mark"), p, fs::copy_options::overwrite_existing);
  // A writable copy, a folder, a relative name and a protocol-library name are refused.
  const fs::path writable = dir / "libwritable.so";
  fs::copy_file(fixture("fx_initdll_full"), writable, fs::copy_options::overwrite_existing);
  ::chmod(writable.c_str(), 0775);
  const fs::path skipped = dir / "TSRYP2.dll";
  fs::copy_file(fixture("fx_initdll_full"), skipped, fs::copy_options::overwrite_existing);

  testing::internal::CaptureStderr();
  start({dir.string(), writable.string(), "relative/libx.so", skipped.string()},
        {(program / "userxfn").string()});
  const std::string err = testing::internal::GetCapturedStderr();

  EXPECT_FALSE(fs::exists(mark));
  EXPECT_TRUE(oldxfn::library_states().empty());
  EXPECT_NE(err.find("\"" + dir.string() + "\" not loaded: it is a folder"), std::string::npos) << err;
  EXPECT_NE(err.find("others than its owner may write it"), std::string::npos) << err;
  EXPECT_NE(err.find("not an absolute path"), std::string::npos) << err;
  for (const fs::path& p : planted) fs::remove(p);
  for (const char* folder : {"xfn", "userxfn"}) {
    std::error_code ignored;
    fs::remove(program / folder, ignored);  // only when empty (another run may use it)
  }
  unsetenv("TS_FIXTURE_MARK");
}

TEST_F(LoaderTest, EveryProtocolKindIsDetectedAndAcceptedOrRefused) {
  start_all();
  struct Expected {
    const char* name;
    int origin, kind;
    bool accepted;
  };
  const Expected expected[] = {
      {"fx_initdll_short", 0, 1, true}, {"fx_initdll_full", 0, 2, true},
      {"fx_version_only", 0, 0, false}, {"fx_loaddll", 0, 3, true},
      {"fx_loaddll_b", 0, 3, true},     {"fx_loaddll_v8", 0, 3, false},
      {"fx_loaddll_v3", 0, 3, true},    {"fx_record", 1, 3, true},
      {"fx_text_only", 1, 3, false}};
  const auto states = oldxfn::library_states();
  ASSERT_EQ(states.size(), std::size(expected));
  for (size_t i = 0; i < states.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(states[i].path, fixture(expected[i].name));
    EXPECT_EQ(states[i].origin, expected[i].origin);
    EXPECT_EQ(states[i].kind, expected[i].kind);
    EXPECT_EQ(states[i].accepted, expected[i].accepted);
    EXPECT_TRUE(states[i].tried);
  }
  EXPECT_EQ(find("v8Sum"), nullptr);  // version -8 under host -7
  EXPECT_NE(find("v3Sum"), nullptr);  // version 3.0 under host -7
}

TEST_F(LoaderTest, RegistrationOrderIsInitDllLibrariesFirstThenTheRegistrar) {
  start_all();
  const int order[] = {index_of("fxAdd"), index_of("fxTol"), index_of("ldSum"),
                       index_of("lbSum"), index_of("v3Sum"), index_of("rcTwice")};
  for (int i : order) EXPECT_GE(i, 0);
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(order[i - 1], order[i]);
}

}  // namespace
}  // namespace oldxfn_test
