// Function files found in the autoload folder, then the user folder, then the current folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/registry.h"
#include "script_fixture.h"
#include "testsupport/scoped_home.h"

using flo2_test::Script;

namespace {

const char* kKey = "SOFTWARE\\Orvantis\\Linkweaver\\Shuttlecore";

class FunctionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = std::filesystem::path(home_.path()) / "Scripts";  // folders keep their case
    std::filesystem::create_directories(base_ / "Auto");
    std::filesystem::create_directories(base_ / "User");
    ts::reg_set_string(HKEY_LOCAL_MACHINE, kKey, "Autoloaded_Function_Path", (base_ / "Auto").string());
    ts::reg_set_string(HKEY_LOCAL_MACHINE, kKey, "User_Function_Path", (base_ / "User").string());
  }
  void write(const char* folder, const char* file, const std::string& text) {
    std::ofstream(base_ / folder / file) << text;
  }
  ts::testing::ScopedHome home_;
  std::filesystem::path base_;
};

}  // namespace

TEST_F(FunctionFiles, FoldersComeFromTheRegistry) {
  CExecute exec;
  EXPECT_EQ(exec.autoloadFolder(), (base_ / "Auto").string());
  EXPECT_EQ(exec.userFolder(), (base_ / "User").string());
}

TEST_F(FunctionFiles, UserFolderThenAutoloadFolderFirst) {
  // Only the file name is lower-cased.
  write("User", "triple.lws", "function Triple(x)\n Triple = 3 * x\nend\n");
  Script s;
  ASSERT_TRUE(s.compile_and_run("y = Triple(4);\n")) << s.error();
  EXPECT_EQ(s.scalar("y"), 12);

  write("Auto", "triple.lws", "function triple(x)\n triple = 30 * x\nend\n");
  Script again;
  ASSERT_TRUE(again.compile_and_run("y = triple(4);\n")) << again.error();
  EXPECT_EQ(again.scalar("y"), 120);
}

TEST_F(FunctionFiles, ErrorsInAFunctionFileNameTheFileAndLine) {
  write("Auto", "broken.lws", "function broken(x)\n broken = x +\nend\n");
  Script s;
  ASSERT_EQ(s.compile("y = broken(1);\n"), 0);
  EXPECT_FALSE(s.run());
  const std::string path = (base_ / "Auto" / "broken.lws").string();
  EXPECT_EQ(s.error(), "error in autoloaded function: broken\r\n>> " + path +
                           " (2): syntax error: \r\n\t broken = x +\r\n\r\n>> incomplete expression");
}

TEST_F(FunctionFiles, MissingFilesLeaveTheFunctionUndefined) {
  Script s;
  ASSERT_EQ(s.compile("y = nowhere(1);\n"), 0);
  EXPECT_FALSE(s.run());
  EXPECT_EQ(s.error(), "function is not defined: nowhere");
}

TEST(FunctionFilesCurrentFolder, EmptySettingsReadTheCurrentFolder) {
  ts::testing::ScopedHome home;
  const auto dir = std::filesystem::path(home.path()) / "cwd";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "here.lws") << "function here()\n here = 42\nend\n";
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  Script s;
  const bool ok = s.compile_and_run("y = here();\n");
  std::filesystem::current_path(saved);
  ASSERT_TRUE(ok) << s.error();
  EXPECT_EQ(s.scalar("y"), 42);
}
