// Files, outside programs and small scenes for the export tests.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "plot3d/plot_model.h"
#include "plot3d/scene_description.h"
#include "testsupport/skip.h"

namespace plot3d::testing_export {

// A folder of this process under the build tree (test processes run side by side), removed
// at exit unless TS_KEEP_EXPORTS is set.
class ExportFolder {
 public:
  ExportFolder() : path_(std::filesystem::path(TS_PLOT3D_EXPORT_DIR) / std::to_string(getpid())) {
    std::filesystem::create_directories(path_);
  }
  ~ExportFolder() {
    std::error_code ec;
    if (!std::getenv("TS_KEEP_EXPORTS")) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::filesystem::path out_path(const std::string& name) {
  static const ExportFolder folder;
  return folder.path() / name;
}

inline std::string check_script(const std::string& name) { return std::string(TS_PLOT3D_EXPORT_CHECKS) + "/" + name; }

inline std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct RunResult {
  int status = -1;
  std::string output;  // standard output and standard error
};

inline RunResult run(const std::string& command) {
  RunResult r;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.output.append(buf, n);
  r.status = pclose(pipe);
  return r;
}

inline std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

inline size_t count_of(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (size_t k = text.find(needle); k != std::string::npos; k = text.find(needle, k + needle.size())) ++n;
  return n;
}

// The lines of `text` that start with `key` and a blank, without the key.
inline std::vector<std::string> lines_of(const std::string& text, const std::string& key) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + " ", 0) == 0) out.push_back(line.substr(key.size() + 1));
  }
  return out;
}

// An x-y-z grid of C x R vertices (C the fast index) with vertex (i, j) at drawing
// (i, f(i, j), j).
template <class F>
std::unique_ptr<MeshModel> grid_mesh(int C, int R, F f) {
  auto m = std::make_unique<MeshModel>();
  std::vector<Vec3> v;
  for (int j = 0; j < R; ++j)
    for (int i = 0; i < C; ++i) v.push_back({float(i), float(f(i, j)), float(j)});
  EXPECT_TRUE(m->set_grid(std::move(v), C, R));
  m->PolygonColor = 0xFF2040C0u;
  m->set_flag(Flag::SmoothShading, false);
  return m;
}

// A height grid of C x R heights in vertex-number order.
inline std::unique_ptr<HeightModel> height_grid(int C, int R, std::vector<float> heights) {
  auto m = std::make_unique<HeightModel>();
  EXPECT_TRUE(m->set_heights(std::move(heights), C, R));
  m->set_flag(Flag::SmoothShading, false);
  return m;
}

}  // namespace plot3d::testing_export
