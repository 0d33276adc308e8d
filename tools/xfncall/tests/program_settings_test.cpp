// The program's options and what a run leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/registry.h"
#include "program_run.h"
#include "testsupport/scoped_home.h"

namespace {

using xfncall_test::ProgramRun;
using xfncall_test::run;

class XfncallRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ts::reg_set_string(HKEY_CLASSES_ROOT, "Tessary\\Functions\\11",
                                   "{6D3C1F10-2A4B-4c5d-8E6F-7A8B9C0D1E2F}", TEST_PACK_A));
  }
  ts::testing::ScopedHome home_{TS_BUILD_HOME};
};

TEST_F(XfncallRunTest, SettingsOutOfRangeAreRefused) {
  for (const char* value : {"nan", "-1", "inf", "2"}) {
    SCOPED_TRACE(value);
    const ProgramRun r = run({"--tol", value, "plustol", "1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, std::string("xfncall: --tol takes a number from 0 to 1, not ") + value + "\n");
  }
  const ProgramRun origin = run({"--origin", "0.5", "count"});
  EXPECT_EQ(origin.status, 2);
  EXPECT_NE(origin.output.find("whole number"), std::string::npos) << origin.output;
}

TEST_F(XfncallRunTest, ControlBytesAreEscapedInEverythingPrinted) {
  const ProgramRun echoed = run({"echo", "\"\x1b[31mred\x07\""});
  EXPECT_EQ(echoed.status, 0);
  EXPECT_EQ(echoed.output, "\"\\x1b[31mred\\x07\"\n");
  const ProgramRun unknown = run({"no\x1b" "such", "1"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.output, "xfncall: no built-in named no\\x1bsuch\n");
  const ProgramRun option = run({"--tol", "\x1b", "add"});
  EXPECT_EQ(option.output, "xfncall: --tol takes a number from 0 to 1, not \\x1b\n");
}

TEST_F(XfncallRunTest, ReadingTheSettingsCreatesNoKey) {
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary", "Other", "x"));
  const std::string hive = home_.path() + "/hkcu.reg";
  const auto before = std::filesystem::last_write_time(hive);
  const ProgramRun r = run({"echo", "(-mkMatrix 2 2 1 2 3 4)"});  // asks for the array limit
  ASSERT_EQ(r.status, 0) << r.output;
  ts::registry_reset();
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary\\Preferences", 0,
                          KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(std::filesystem::last_write_time(hive), before);
}

}  // namespace
