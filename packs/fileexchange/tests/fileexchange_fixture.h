// Entries called without an engine, in a fresh temporary folder that serves as CWD.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>
#include <string>

#include "fileexchange/fileexchange.h"
#include "testsupport/entry_fixture.h"
#include "testsupport/value_makers.h"

namespace fileexchange_test {

using ts::testing::error_of;
using ts::testing::ErrorInfo;
using ts::testing::rows_of;

class FileExchange : public ts::testing::CollectorEntryTest {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/fileexchange_testXXXXXX";
    folder_ = ::mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  Anyval* s(const char* text) { return ts::testing::str(gc_, text); }
  Anyval* cwd() { return s(folder_.c_str()); }
  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string get(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static std::string fixture(const std::string& name) { return std::string(TS_TEST_DATA_DIR) + "/" + name; }
  static std::string get_fixture(const std::string& name) {
    std::ifstream in(fixture(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void copy_fixture(const std::string& name) {
    std::filesystem::copy_file(fixture(name), path(name));
  }
  Anyval* matrix(int rows, int cols, const std::vector<double>& re, const std::vector<double>& im = {}) {
    return reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, rows, cols, re, im));
  }
  static const aMatrix* as_matrix(const Anyval* v) {
    return v && v->type == Mat ? reinterpret_cast<const aMatrix*>(v) : nullptr;
  }
  // Files in the folder other than the named ones (left-over temporary files).
  size_t file_count() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder_), {}));
  }

  // Reads every file of a listing written from Pillow's decoding ("name r g b r g b ..." per
  // line, pixels in reading order) with READRGB and compares the three planes side by side.
  // Answers the number of files read.
  int expect_pillow_pixels(const std::string& listing, int height, int width) {
    std::istringstream lines(get_fixture(listing));
    std::string line;
    int files = 0;
    while (std::getline(lines, line)) {
      std::istringstream in(line);
      std::string name;
      in >> name;
      std::vector<double> pixels;
      for (double v; in >> v;) pixels.push_back(v);
      SCOPED_TRACE(name);
      copy_fixture(name);
      ++files;
      const aMatrix* m = as_matrix(fileexchange::READRGB_entry(&ctx_, s(name.c_str()), cwd()));
      EXPECT_NE(m, nullptr) << error_of(fileexchange::READRGB_entry(&ctx_, s(name.c_str()), cwd()));
      if (m == nullptr) continue;
      EXPECT_EQ(m->rows(), height);
      EXPECT_EQ(m->cols(), 3 * width);
      if (m->rows() != height || m->cols() != 3 * width) continue;
      for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
          for (int p = 0; p < 3; ++p)
            EXPECT_EQ(ts::testing::real_at(m, r, p * width + c), pixels[(r * width + c) * 3 + p])
                << r << "," << c;
    }
    return files;
  }

  std::string folder_;
};

}  // namespace fileexchange_test
