#include "sheetcore/export_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class ExportFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) / ("export_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    reset_export_data_counter();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void put(const std::string& name, const std::string& content) { std::ofstream(folder_ / name) << content; }
  std::string read(const std::string& name) {
    std::ifstream in(folder_ / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::string name_of(const ExportFile& f) { return std::filesystem::path(f.path).filename().string(); }
  std::filesystem::path folder_;
};

TEST_F(ExportFiles, DataFilesGoOnPastNamesInUseAndOverwriteNothing) {
  put("data0.dat", "mine");
  put("data1.dat", "mine too");
  ExportFile a = create_export_data_file(folder_.string());
  ASSERT_TRUE(a.ok());
  EXPECT_EQ(name_of(a), "data2.dat");
  ExportFile b = create_export_data_file(folder_.string());
  EXPECT_EQ(name_of(b), "data3.dat");
  close(a.fd);
  close(b.fd);
  EXPECT_EQ(read("data0.dat"), "mine");
  EXPECT_EQ(read("data1.dat"), "mine too");
  EXPECT_FALSE(create_export_data_file((folder_ / "missing").string()).ok());
}

TEST_F(ExportFiles, ImagesTryTagOnwardsAndFailWhenNoneIsFree) {
  ExportFile first = create_export_image_file(folder_.string(), 7, "png");
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(name_of(first), "IMG0007.png");
  close(first.fd);
  put("IMG0008.png", "kept");
  ExportFile again = create_export_image_file(folder_.string(), 7, "png");
  EXPECT_EQ(name_of(again), "IMG0009.png");
  close(again.fd);
  EXPECT_EQ(read("IMG0008.png"), "kept");
  ExportFile wide = create_export_image_file(folder_.string(), 123456, "gif");
  EXPECT_EQ(name_of(wide), "IMG123456.gif");
  close(wide.fd);
  // Every name from tag to tag + 10000 taken: no file, nothing overwritten.
  for (int k = 0; k <= 10000; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "IMG%04d.bmp", 50000 + k);
    put(name, "x");
  }
  EXPECT_FALSE(create_export_image_file(folder_.string(), 50000, "bmp").ok());
  EXPECT_EQ(read("IMG50000.bmp"), "x");
}

}  // namespace
