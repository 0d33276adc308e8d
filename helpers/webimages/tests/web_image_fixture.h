// A writer created by ProgID, a temporary folder, and the outside tools that read the files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dib_builder.h"
#include "platform/class_table.h"
#include "testsupport/scoped_home.h"
#include "testsupport/skip.h"
#include "webimages/write_bitmap.h"

inline std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

inline bool have(const char* check) { return std::system(check) == 0; }

// Debian's Python, where python3-pil installs (not whatever python3 comes first on the path).
#define TS_DEBIAN_PYTHON "/usr/bin/python3"
inline bool have_pil() { return have(TS_DEBIAN_PYTHON " -c 'import PIL' 2>/dev/null"); }

// One decoded picture as Pillow reads it.
struct Decoded {
  std::string mode;
  int width = 0, height = 0;
  std::string unit, x_density, y_density;
  std::vector<uint8_t> rgb;
};

inline std::vector<Decoded> decode(const std::vector<std::string>& paths) {
  std::string command = TS_DEBIAN_PYTHON " " TS_TEST_DATA_DIR "/decode_images.py";
  for (const auto& p : paths) command += " '" + p + "'";
  std::istringstream lines(run(command));
  std::vector<Decoded> out;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    Decoded d;
    std::string hex;
    in >> d.mode >> d.width >> d.height >> d.unit >> d.x_density >> d.y_density >> hex;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
      d.rgb.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    out.push_back(std::move(d));
  }
  return out;
}

class WebImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/webimages_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    writer_ = make_writer();
    ASSERT_TRUE(writer_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static ts::ComPtr<IWriteBitmap2> make_writer() {
    ts::testing::ScopedHome home(TS_BUILD_HOME);
    ts::ComPtr<IWriteBitmap2> writer;
    EXPECT_EQ(ts::create_object("Orvantis.WriteBitmap", IWriteBitmap2::iid,
                                reinterpret_cast<void**>(&writer)),
              S_OK);
    return writer;
  }

  HRESULT write(const std::string& path, const std::vector<uint8_t>& bytes) {
    sBitmap bm{reinterpret_cast<uintptr_t>(bytes.data()), bytes.size()};
    return writer_->WriteToFile(path.c_str(), &bm);
  }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  // Files left in the folder (no temporary files).
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  std::string dir_;
  ts::ComPtr<IWriteBitmap2> writer_;
};
