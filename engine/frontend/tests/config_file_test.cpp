// The configuration file finder: beside the program first, then below it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "config_file.h"

namespace fs = std::filesystem;

namespace {

class ConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("tessary-config-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  void write(const fs::path& relative) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative) << "x";
  }
  fs::path root;
};

TEST_F(ConfigFileTest, TheProgramsOwnFolderWinsOverAPlantedCopy) {
  write("a/odesolvers.txt");
  write("odesolvers.txt");
  EXPECT_EQ(find_configuration_file_in(root.string(), "odesolvers.txt"),
            (root / "odesolvers.txt").string());
}

TEST_F(ConfigFileTest, FoundBelowTheFolderDepthFirstByName) {
  write("b/odesolvers.txt");
  write("a/deep/odesolvers.txt");
  EXPECT_EQ(find_configuration_file_in(root.string(), "odesolvers.txt"),
            (root / "a/deep/odesolvers.txt").string());
}

TEST_F(ConfigFileTest, PatternsAndFoldersOfTheSameName) {
  fs::create_directories(root / "odesolvers.txt");  // a folder is no file
  write("rules/ode2.txt");
  EXPECT_EQ(find_configuration_file_in(root.string(), "ode?.txt"), (root / "rules/ode2.txt").string());
}

TEST_F(ConfigFileTest, MissingFile) {
  try {
    find_configuration_file_in(root.string(), "odesolvers.txt");
    FAIL() << "found a file that is not there";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Missing Configuration File");
  }
}

TEST(ConfigFile, TheInstalledRuleFileIsBesideThePrograms) {
  const std::string found = find_configuration_file("odesolvers.txt", true);
  EXPECT_EQ(fs::path(found).parent_path(), fs::path(program_folder()));
}

}  // namespace
