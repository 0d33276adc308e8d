// Registering user-component files into a test home and removing them again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/module.h"
#include "platform/registry.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"
#include "tsmreg/registration.h"
#include "tsmreg/tsm_file.h"

namespace {

const char* kClsid = "{12345678-9ABC-DEF0-1122-334455667788}";

std::string archive_string(const std::string& s) {
  std::string out;
  if (s.size() < 0xFF) {
    out += static_cast<char>(s.size());
  } else {
    out += '\xFF';
    out += static_cast<char>(s.size() & 0xFF);
    out += static_cast<char>(s.size() >> 8);
  }
  return out + s;
}

std::string tsm_bytes(const std::string& tag, const std::string& name, const char* clsid = kClsid) {
  const auto bytes = ts::guid_to_bytes(*ts::parse_guid(clsid));
  std::string out = archive_string(tag) + archive_string(name);
  out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  out.append(32, '\x07');  // the two further identifiers
  out.append(16, '\x01');  // two integers and the eight-byte value
  return out;
}

class Tsmreg : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(home_.path()) / "components";
    std::filesystem::create_directories(dir_);
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override { std::filesystem::current_path(saved_); }
  std::string write(const char* file, const std::string& bytes) {
    std::ofstream(dir_ / file, std::ios::binary) << bytes;
    return (dir_ / file).string();
  }
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), "tsmreg");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    out_.str("");
    err_.str("");
    return tsmreg::run(static_cast<int>(argv.size()), argv.data(), out_, err_);
  }
  static std::string entry(const std::string& key) {
    return ts::reg_get_string(HKEY_CLASSES_ROOT, key, "", "<missing>");
  }
  static bool exists(const std::string& key) {
    HKEY k = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    RegCloseKey(k);
    return true;
  }
  ts::testing::ScopedHome home_;
  std::filesystem::path dir_, saved_;
  std::ostringstream out_, err_;
};

}  // namespace

TEST_F(Tsmreg, RegistersTheEntriesAndRemovesThem) {
  const std::string path = write("pump.tsm", tsm_bytes("TSUC", "Pump"));
  EXPECT_EQ(run({"pump.tsm"}), 0);
  EXPECT_EQ(out_.str(), "TSM File pump.tsm Registered\n");
  const std::string key = std::string("CLSID\\") + kClsid;
  EXPECT_EQ(entry(key), "Pump");
  EXPECT_EQ(entry(key + "\\InprocServer32"), "tsscript.ocx");
  EXPECT_EQ(entry(key + "\\TsryObject"), "Pump");
  EXPECT_EQ(entry(key + "\\ComponentURL"), path);  // absolute, though given relative
  EXPECT_EQ(entry(key + "\\ProgID"), "Tessary.Pump");
  EXPECT_TRUE(exists(key + "\\TSUserComp"));
  EXPECT_EQ(entry("Tessary.Pump"), "Pump");
  EXPECT_EQ(entry("Tessary.Pump\\CLSID"), kClsid);

  EXPECT_EQ(run({"/s", "pump.tsm"}), 0);  // twice: the same entries
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(entry(key + "\\ProgID"), "Tessary.Pump");

  EXPECT_EQ(run({"/u", "pump.tsm"}), 0);
  EXPECT_EQ(out_.str(), "TSM File pump.tsm UnRegistered\n");
  EXPECT_FALSE(exists(key));
  EXPECT_FALSE(exists("Tessary.Pump"));
  EXPECT_EQ(run({"-S", "-U", "pump.tsm"}), 0);  // nothing left to delete
  EXPECT_EQ(out_.str(), "");
}

TEST_F(Tsmreg, ASecondFileWithTheSameClassOverwritesTheFirst) {
  write("a.tsm", tsm_bytes("TSUC", "First"));
  write("b.tsm", tsm_bytes("TSUC", "Second"));
  ASSERT_EQ(run({"/s", "a.tsm"}), 0);
  ASSERT_EQ(run({"/s", "b.tsm"}), 0);
  EXPECT_EQ(entry(std::string("CLSID\\") + kClsid), "Second");
  EXPECT_EQ(entry(std::string("CLSID\\") + kClsid + "\\ComponentURL"), (dir_ / "b.tsm").string());
}

TEST_F(Tsmreg, SwitchTable) {
  write("c.tsm", tsm_bytes("TSUC", "C"));
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* out;
    bool registered;
  } cases[] = {
      {{"c.tsm", "/s"}, 0, "", false},  // the last argument is a switch: nothing happens
      {{"other.tsm", "/x", "c.tsm"}, 0, "TSM File c.tsm Registered\n", true},
      {{"/u", "/q", "c.tsm"}, 0, "TSM File c.tsm UnRegistered\n", false},
      {{}, 0, "Usage: tsmreg [/s] [/u] file.tsm\n", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), c.status);
    EXPECT_EQ(out_.str(), c.out);
    EXPECT_EQ(err_.str(), "");
    EXPECT_EQ(exists(std::string("CLSID\\") + kClsid), c.registered);
  }
}

TEST_F(Tsmreg, RefusedFilesReportFailureEvenWhenSilent) {
  const std::string good = tsm_bytes("TSUC", "Good");
  write("lower.tsm", tsm_bytes("tsuc", "Lower"));
  write("short.tsm", good.substr(0, good.size() - 3));
  write("escape.tsm", tsm_bytes("TSUC", "X\\..\\CLSID"));
  write("long.tsm", tsm_bytes("TSUC", std::string(300, 'n')));
  for (const char* file : {"lower.tsm", "short.tsm", "escape.tsm", "long.tsm", "missing.tsm"}) {
    EXPECT_EQ(run({"/s", file}), 1) << file;
    EXPECT_EQ(err_.str(), std::string("Failed to Register ") + file + "\n");
    EXPECT_EQ(run({"/s", "/u", file}), 1) << file;
    EXPECT_EQ(err_.str(), std::string("Failed to Unregister ") + file + "\n");
  }
  EXPECT_FALSE(exists("CLSID"));
}

TEST_F(Tsmreg, ARegistryThatCannotBeWrittenIsAFailure) {
  write("d.tsm", tsm_bytes("TSUC", "D"));
  const std::string blocker = (dir_ / "not_a_folder").string();
  std::ofstream(blocker) << "x";
  ts::testing::ScopedEnv env("TESSARY_HOME", (blocker + "/home").c_str());
  ts::registry_reset();
  EXPECT_EQ(run({"d.tsm"}), 1);
  EXPECT_EQ(err_.str(), "Failed to Register d.tsm\n");
  ts::registry_reset();
}

TEST(TsmFile, ReadsTheHeadFieldsInOrder) {
  std::string bytes = tsm_bytes("TSUC", std::string(300, 'q'));
  CTSMFile f;
  std::string error;
  ASSERT_TRUE(f.read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error));
  EXPECT_TRUE(f.isUserComponent());
  EXPECT_EQ(f.name.size(), 300u);  // the 16-bit length form
  EXPECT_EQ(ts::format_guid(f.clsid), kClsid);
  EXPECT_EQ(f.first_integer, 0x01010101);
  const std::string huge = std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7) + "TSUC";
  EXPECT_FALSE(f.read(reinterpret_cast<const uint8_t*>(huge.data()), huge.size(), error));
}

TEST(ServerModule, TheControlModuleNameMapsLikeOtherModules) {
  const auto dir = std::filesystem::temp_directory_path() / ("tsmreg_mod_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "libtsscript.so") << "";
  ts::testing::ScopedEnv env("TESSARY_MODULE_DIR", dir.string().c_str());
  EXPECT_EQ(ts::resolve_module_path(tsmreg::kServerModule), (dir / "libtsscript.so").string());
  std::filesystem::remove_all(dir);
}

TEST_F(Tsmreg, TheProgramAnswersWithItsExitStatus) {
  write("e.tsm", tsm_bytes("TSUC", "E"));
  EXPECT_EQ(std::system(TS_TSMREG " /s e.tsm"), 0);
  EXPECT_EQ(entry("Tessary.E\\CLSID"), kClsid);
  const int status = std::system(TS_TSMREG " /s missing.tsm 2> /dev/null");
  EXPECT_EQ(WEXITSTATUS(status), 1);
}
