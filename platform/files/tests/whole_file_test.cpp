// Whole-file reads: the exact bytes of a regular file (NULs and all), nothing but a refusal for
// a missing file or a folder, and what the string held before never kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/whole_file.h"

namespace {

namespace fs = std::filesystem;

class WholeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("whole_file_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  fs::path dir_;
};

TEST_F(WholeFile, ReadsEveryByteAndReplacesWhatTheStringHeld) {
  std::string big(200000, 'x');
  big[7] = '\0';
  big.back() = 'y';
  for (const std::string& bytes : {std::string(), std::string("a\0b", 3), big}) {
    std::string out = "old";
    ASSERT_TRUE(ts::read_whole_file(write("f", bytes), out));
    EXPECT_EQ(out, bytes);
  }
}

TEST_F(WholeFile, RefusesWhatIsNotARegularFile) {
  std::string out = "old";
  EXPECT_FALSE(ts::read_whole_file((dir_ / "missing").string(), out));
  EXPECT_FALSE(ts::read_whole_file(dir_.string(), out));
  EXPECT_TRUE(out.empty());
}

}  // namespace
